// A batch host that writes down every report as a readable line and keeps what it heard of each
// file.
#pragma once
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "engine/batch_host.h"

namespace vorlix::fakes {

class FakeBatchHost : public BatchHost {
 public:
  struct File {
    FileListed listing;
    std::map<DigestKind, std::string> digests;  // lower-case hex
    std::vector<std::string> listed;            // "Kind hex"
    std::optional<Unread> unread;
    std::string digest(DigestKind kind) const {
      const auto found = digests.find(kind);
      return found == digests.end() ? std::string() : found->second;
    }
  };

  static std::string kindName(DigestKind kind) {
    static const char* const kNames[kDigestKindCount] = {"Md5",    "Sha1",   "Sha256", "Sha512",
                                                         "Sha224", "Sha384", "Blake2b"};
    return kNames[static_cast<int>(kind)];
  }
  static std::string hexOf(const Digest& digest) { return hexText(digest.data(), digest.size()); }
  static std::string timeText(const LocalTime& t) {
    char text[80];
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
  }

  void report(BatchReport report) override {
    std::visit([this](auto& r) { take(r); }, report);
  }

  std::vector<std::string> calls;
  std::vector<File> files;  // by number

 private:
  void take(FileListed& listed) {
    calls.push_back("listed " + std::to_string(files.size()) + " " + listed.text +
                    (listed.found
                         ? " " + std::to_string(listed.size) + " " + timeText(listed.modified)
                         : " not found"));
    files.push_back({std::move(listed), {}, {}, {}});
  }
  void take(FileRead& read) {
    std::string call = "read " + std::to_string(read.file);
    File& file = files.at(read.file);
    for (const Digest& digest : read.digests) {
      call += " " + kindName(digest.kind) + " " + hexOf(digest);
      file.digests[digest.kind] = hexOf(digest);
    }
    if (read.unread) {
      file.unread = read.unread;
      call += *read.unread == Unread::Missing      ? " missing"
              : *read.unread == Unread::OpenFailed ? " open failed"
                                                   : " read failed";
    }
    for (const Digest& digest : read.listed) {
      file.listed.push_back(kindName(digest.kind) + " " + hexOf(digest));
      call += " listed " + file.listed.back();
    }
    if (read.malformed > 0) call += " malformed " + std::to_string(read.malformed);
    if (read.noEntries) call += " no entries";
    calls.push_back(call);
  }
  void take(Progress& now) {
    calls.push_back("progress " + std::to_string(now.member) + "/" + std::to_string(now.members) +
                    " " + std::to_string(now.pieces) + " of " + std::to_string(now.size) +
                    (now.hashed ? " hashed " : " ") + now.text);
  }
  void take(Failure& failure) { calls.push_back("failure " + failure.text); }
  void take(Ended&) { calls.push_back("ended"); }
};

}  // namespace vorlix::fakes
