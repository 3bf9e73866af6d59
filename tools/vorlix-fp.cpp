// vorlix-fp FILE...: the batch worker over the files, for checking and timing by hand. Prints
// lower-case MD5, SHA-1 and SHA-256, the size and the path, one line per file. Like the worker it
// passes over what is not a file and stops at a file it cannot read; each of these is reported on
// stderr, with exit code 1.
// vorlix-fp --md5 FILE: the MD5 alone, read in the worker's pieces on one thread: what all three
// digests from one read are measured against.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "engine/batch.h"
#include "engine/builtin_provider.h"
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

int md5Alone(const char* path) {
  PosixFileSource file;
  if (!file.open(path)) {
    std::fprintf(stderr, "vorlix-fp: cannot open %s\n", path);
    return 1;
  }
  std::vector<uint8_t> buffer;
  uint8_t* const piece = alignedPiece(buffer, kPieceSize);
  Md5Stream md5;
  md5.start();
  while (const size_t got = file.read(piece, kPieceSize)) md5.add(piece, got);
  std::printf("%s %s\n", md5.finish().c_str(), path);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--md5") == 0) return md5Alone(argv[2]);
  if (argc < 2) {
    std::fprintf(stderr, "usage: vorlix-fp FILE... | vorlix-fp --md5 FILE\n");
    return 2;
  }
  const std::vector<std::string> paths(argv + 1, argv + argc);
  std::vector<BatchMember> members;
  for (const std::string& path : paths) members.push_back({path, FilePath(path)});

  PosixFileSystem files;
  BuiltinProvider provider;
  PrintingHost host;
  fingerprintBatch(members, BatchServices{files, provider, host});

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
