// vorlix-fp FILE...: the worker's two passes over each file, for checking and timing by hand.
// Prints upper-case MD5, SHA-1, the size and the path, one line per file.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/builtin_provider.h"
#include "engine/file_hash.h"
#include "engine/md5_hasher.h"
#include "engine/piece_buffer.h"
#include "engine/posix_file_source.h"

namespace {

using namespace vorlix;

constexpr size_t kMd5Piece = 3145728;

class NoProgress : public ProgressSink {
 public:
  void setPosition(WindowRef, int) override {}
};

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The MD5 pass in the worker's pieces; false when the file cannot be read to its end.
bool md5Pass(FileSource& file, const std::string& path, Md5Hasher& hasher,
             std::vector<uint8_t>& piece, uint64_t& size) {
  if (!file.open(path)) return false;
  size = file.length();
  hasher.reset();
  uint8_t* const into = alignedPiece(piece, kMd5Piece);
  uint64_t done = 0;
  while (done < size) {
    const size_t got = file.read(into, kMd5Piece);
    if (got == 0) break;
    hasher.updateMemory(into, static_cast<int32_t>(got));
    done += got;
  }
  file.close();
  hasher.finish();
  return done == size;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vorlix-fp FILE...\n");
    return 2;
  }
  PosixFileSource file;
  BuiltinProvider provider;
  NoProgress progress;
  Md5Hasher hasher;
  std::vector<uint8_t> md5Piece, sha1Piece;
  FileHashTools tools{provider, file, progress, sha1Piece};
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    uint64_t size = 0;
    std::string sha1;
    if (md5Pass(file, path, hasher, md5Piece, size))
      sha1 = hashFileWithProvider(tools, path, kCalgSha1);
    if (sha1.empty()) {
      std::fprintf(stderr, "vorlix-fp: cannot read %s\n", path.c_str());
      status = 1;
      continue;
    }
    std::printf("%s %s %llu %s\n", upper(hasher.digestText()).c_str(), upper(sha1).c_str(),
                static_cast<unsigned long long>(size), path.c_str());
  }
  return status;
}
