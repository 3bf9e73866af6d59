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
  void digestReady(int row, DigestKind kind, std::string hex) override {
    static const char* const kNames[kDigestKindCount] = {"Md5", "Sha1", "Sha256"};
    calls.push_back("digest " + std::to_string(row) + " " + kNames[static_cast<int>(kind)] + " " +
                    hex);
    const ResultColumn column = kind == DigestKind::Md5    ? ResultColumn::Md5
                                : kind == DigestKind::Sha1 ? ResultColumn::Sha1
                                                           : ResultColumn::Sha256;
    table.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)) = std::move(hex);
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
