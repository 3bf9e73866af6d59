// vorlix-fp FILE...: the batch worker over the files, for checking and timing by hand. Prints
// lower-case MD5, SHA-1 and SHA-256, the size and the path, one line per file. Like the worker it
// passes over what is not a file and stops at a file it cannot read; each of these is reported on
// stderr, with exit code 1.
// vorlix-fp --md5 [--threads N] FILE...: the MD5 alone of each file, read in the worker's pieces:
// what all three digests from one read are measured against. On one thread, or on N, each taking
// the next file of the list when it is done with one; prints one line per file, in list order.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/batch.h"
#include "engine/builtin_provider.h"
#include "engine/file_digests.h"
#include "engine/piece_buffer.h"
#include "engine/posix_file_source.h"
#include "engine/posix_file_system.h"

namespace {

using namespace vorlix;

// Prints each row once its last digest is in; its progress goes nowhere.
class PrintingHost : public BatchHost {
 public:
  struct Row {
    std::string md5, sha1, size, path;
  };

  int fileListed(ListedFile file) override {
    rows.push_back({"", "", file.size, file.path});
    return static_cast<int>(rows.size()) - 1;
  }
  void digestReady(int index, DigestKind kind, std::string hex) override {
    Row& row = rows[static_cast<size_t>(index)];
    switch (kind) {
      case DigestKind::Md5:
        row.md5 = std::move(hex);
        break;
      case DigestKind::Sha1:
        row.sha1 = std::move(hex);
        break;
      case DigestKind::Sha256:
        if (row.sha1.empty()) {
          std::fprintf(stderr, "vorlix-fp: no SHA-1 for %s\n", row.path.c_str());
          failed = true;
        }
        std::printf("%s %s %s %s %s\n", row.md5.c_str(), row.sha1.c_str(), hex.c_str(),
                    row.size.c_str(), row.path.c_str());
        ++done;
        break;
      default:  // not made for every file
        break;
    }
  }
  void digestListed(int, DigestKind, std::string) override {}
  void fileUnread(int, Unread) override {}
  void listRead(int, std::size_t) override {}
  void progress(const Progress&) override {}
  // The failure (in the program's GBK) ends the batch at the file of the last row.
  void failure(std::string) override {
    std::fprintf(stderr, "vorlix-fp: stopped at %s\n",
                 rows.empty() ? "?" : rows.back().path.c_str());
    failed = true;
  }
  void ended() override {}

  std::vector<Row> rows;
  size_t done = 0;
  bool failed = false;
};

// The MD5 of the file as hex; empty when it cannot be opened.
std::string md5Of(const char* path, std::vector<uint8_t>& buffer) {
  PosixFileSource file;
  if (!file.open(path)) return {};
  uint8_t* const piece = alignedPiece(buffer, kMd5PieceSize);
  Md5Stream md5;
  md5.start();
  while (const size_t got = file.read(piece, kMd5PieceSize)) md5.add(piece, got);
  return md5.finish();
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
  if (argc < 2 || std::strcmp(argv[1], "--md5") == 0) {
    std::fprintf(stderr, "usage: vorlix-fp FILE... | vorlix-fp --md5 [--threads N] FILE...\n");
    return 2;
  }
  const std::vector<std::string> paths(argv + 1, argv + argc);
  std::vector<BatchMember> members;
  for (const std::string& path : paths) members.push_back({path, FilePath(path)});

  PosixFileSystem files;
  BuiltinProvider provider;
  PrintingHost host;
  fingerprintBatch(members, BatchServices{files, provider, host, singleByteLeadByte});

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
