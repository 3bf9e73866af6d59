// A batch host that writes down every report as a readable line and keeps the table it built.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/batch_host.h"

namespace vorlix::fakes {

class FakeBatchHost : public BatchHost {
 public:
  int fileListed(ListedFile file) override {
    const int row = static_cast<int>(table.size());
    calls.push_back("listed " + std::to_string(row) + " " + file.name + " " + file.size + " " +
                    file.modified + " " + file.path);
    table.push_back({file.name, "", "", file.size, file.modified, file.path, ""});
    exactPaths.push_back(file.exact);
    return row;
  }
  static std::string kindName(DigestKind kind) {
    static const char* const kNames[kDigestKindCount] = {"Md5",    "Sha1",   "Sha256", "Sha512",
                                                         "Sha224", "Sha384", "Blake2b"};
    return kNames[static_cast<int>(kind)];
  }
  void digestReady(int row, DigestKind kind, std::string hex) override {
    calls.push_back("digest " + std::to_string(row) + " " + kindName(kind) + " " + hex);
    table.at(static_cast<size_t>(row)).at(static_cast<size_t>(columnOf(kind))) = std::move(hex);
  }
  void digestListed(int row, DigestKind kind, std::string hex) override {
    calls.push_back("listed digest " + std::to_string(row) + " " + kindName(kind) + " " + hex);
  }
  void fileUnread(int row, Unread why) override {
    calls.push_back("unread " + std::to_string(row) +
                    (why == Unread::Missing      ? " missing"
                     : why == Unread::OpenFailed ? " open failed"
                                                 : " read failed"));
  }
  void listRead(int row, std::size_t malformed) override {
    calls.push_back("list " + std::to_string(row) + " " + std::to_string(malformed) + " malformed");
  }
  void progress(const Progress& now) override {
    calls.push_back("progress " + std::to_string(now.batch) + " " + std::to_string(now.file) +
                    (now.step == Step::Md5 ? " Md5 " : " Sha1 ") + now.path);
  }
  void failure(std::string text) override { calls.push_back("failure " + text); }
  void ended() override { calls.push_back("ended"); }

  std::vector<std::string> calls;
  std::vector<std::array<std::string, kResultColumnCount>> table;  // the cells as reported
  std::vector<FilePath> exactPaths;                                // by row
};

}  // namespace vorlix::fakes
