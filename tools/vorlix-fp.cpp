// vorlix-fp FILE...: the batch worker over the files, for checking and timing by hand. Prints
// lower-case MD5, SHA-1, SHA-256 and SHA-512, the size and the path, one line per file. Like the
// worker it passes over what is not a file and stops at a file it cannot read; each of these is
// reported on stderr, with exit code 1.
// vorlix-fp --md5 [--threads N] FILE...: the MD5 alone of each file, read in the worker's pieces:
// what all the digests from one read are measured against. On one thread, or on N, each taking
// the next file of the list when it is done with one; prints one line per file, in list order.
// vorlix-fp --kinds md5,sha1,sha256,sha512,sha224,sha384,blake2b FILE: those digests of one read,
// in the worker's pieces, on the digest lanes, a lane each; one line, lower-case hex in that
// order, then the path.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/text.h"
#include "engine/batch.h"
#include "engine/digest_lanes.h"
#include "engine/file_digests.h"
#include "engine/piece_buffer.h"
#include "engine/posix_file_source.h"
#include "engine/posix_file_system.h"

namespace {

using namespace vorlix;

// Prints each file once its digests are in; its progress goes nowhere.
class PrintingHost : public BatchHost {
 public:
  void report(BatchReport report) override {
    if (const auto* file = std::get_if<FileListed>(&report)) {
      rows.push_back({std::to_string(file->size), file->text});
    } else if (const auto* read = std::get_if<FileRead>(&report)) {
      print(*read);
    } else if (std::holds_alternative<Failure>(report)) {
      // The failure (in the program's GBK) ends the batch at the file of the last row.
      std::fprintf(stderr, "vorlix-fp: stopped at %s\n",
                   rows.empty() ? "?" : rows.back().path.c_str());
      failed = true;
    }
  }

  struct Row {
    std::string size, path;
  };
  std::vector<Row> rows;
  size_t done = 0;
  bool failed = false;

 private:
  void print(const FileRead& read) {
    const Row& row = rows.at(read.file);
    std::string hex[kShownKindCount];
    for (const Digest& digest : read.digests)
      if (isShown(digest.kind))
        hex[static_cast<int>(digest.kind)] = hexText(digest.data(), digest.size());
    if (hex[static_cast<int>(DigestKind::Sha1)].empty()) {
      std::fprintf(stderr, "vorlix-fp: no SHA-1 for %s\n", row.path.c_str());
      failed = true;
    }
    std::printf("%s %s %s %s %s\n", hex[0].c_str(), hex[1].c_str(), hex[2].c_str(),
                row.size.c_str(), row.path.c_str());
    ++done;
  }
};

// The MD5 of the file as hex; empty when it cannot be opened.
std::string md5Of(const char* path, std::vector<uint8_t>& buffer) {
  PosixFileSource file;
  if (!file.open(path)) return {};
  uint8_t* const piece = alignedPiece(buffer, kPieceSize);
  Md5 md5;
  while (const size_t got = file.read(piece, kPieceSize)) md5.update(piece, got);
  const Digest digest = md5.finish();
  return hexText(digest.data(), digest.size());
}

int md5Alone(const std::vector<const char*>& paths, unsigned threads) {
  std::vector<std::string> digests(paths.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    std::vector<uint8_t> buffer;
    for (std::size_t i = next++; i < paths.size(); i = next++) digests[i] = md5Of(paths[i], buffer);
  };
  std::vector<std::thread> others;
  for (unsigned t = 1; t < threads; ++t) others.emplace_back(work);
  work();
  for (std::thread& other : others) other.join();
  int status = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (digests[i].empty()) {
      std::fprintf(stderr, "vorlix-fp: cannot open %s\n", paths[i]);
      status = 1;
    } else {
      std::printf("%s %s\n", digests[i].c_str(), paths[i]);
    }
  }
  return status;
}

// The kinds of a comma-separated list of names; none when a name is not one of them.
bool kindsOf(const std::string& names, std::vector<DigestKind>& kinds) {
  static const char* const kNames[kDigestKindCount] = {"md5",    "sha1",   "sha256", "sha512",
                                                       "sha224", "sha384", "blake2b"};
  size_t at = 0;
  while (at <= names.size()) {
    const size_t end = std::min(names.find(',', at), names.size());
    const std::string name = names.substr(at, end - at);
    const auto* found = std::find(std::begin(kNames), std::end(kNames), name);
    if (found == std::end(kNames)) return false;
    kinds.push_back(static_cast<DigestKind>(found - std::begin(kNames)));
    at = end + 1;
  }
  return !kinds.empty();
}

int kindsOfOneRead(const std::string& names, const char* path) {
  std::vector<DigestKind> kinds;
  if (!kindsOf(names, kinds)) {
    std::fprintf(stderr, "vorlix-fp: not a list of kinds: %s\n", names.c_str());
    return 2;
  }
  PosixFileSource file;
  if (!file.open(path)) {
    std::fprintf(stderr, "vorlix-fp: cannot open %s\n", path);
    return 1;
  }
  DigestKinds set;
  for (const DigestKind kind : kinds) set = set | DigestKinds{kind};
  DigestLanes lanes(kPieceSize, kPiecesInMemory, DigestLanes::Lanes::OnePerKind);
  const int one = lanes.beginFile(set);
  for (;;) {
    uint8_t* const piece = lanes.nextBuffer();
    const size_t got = file.read(piece, kPieceSize);
    lanes.submit(one, got, got == 0);
    if (got == 0) break;
  }
  const FileDigests digests = lanes.take(one);
  for (const DigestKind kind : kinds)
    std::printf("%s ", hexText(digests[kind].data(), digests[kind].size()).c_str());
  std::printf("%s\n", path);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--md5") == 0) {
    int first = 2;
    unsigned threads = 1;
    if (argc >= 4 && std::strcmp(argv[2], "--threads") == 0) {
      threads = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
      first = 4;
    }
    if (first < argc && threads >= 1) return md5Alone({argv + first, argv + argc}, threads);
  }
  if (argc == 4 && std::strcmp(argv[1], "--kinds") == 0) return kindsOfOneRead(argv[2], argv[3]);
  if (argc < 2 || std::strcmp(argv[1], "--md5") == 0 || std::strcmp(argv[1], "--kinds") == 0) {
    std::fprintf(stderr,
                 "usage: vorlix-fp FILE... | vorlix-fp --md5 [--threads N] FILE... | vorlix-fp "
                 "--kinds K,... FILE\n");
    return 2;
  }
  const std::vector<std::string> paths(argv + 1, argv + argc);
  std::vector<BatchMember> members;
  for (const std::string& path : paths) members.push_back({path, FilePath(path)});

  PosixFileSystem files;
  PrintingHost host;
  fingerprintBatch(members, BatchServices{files, host});

  // The worker passes over what is not a file, and stops at a file it cannot read.
  int status = host.failed ? 1 : 0;
  size_t next = 0;
  bool stopped = false;
  for (const std::string& path : paths) {
    if (next < host.rows.size() && host.rows[next].path == path) {
      stopped = stopped || next >= host.done;
      ++next;
      continue;
    }
    std::fprintf(stderr, "vorlix-fp: %s %s\n",
                 stopped ? "not reached:" : "not a file:", path.c_str());
    status = 1;
  }
  return status;
}
