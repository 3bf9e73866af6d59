// worker-alone LISTFILE: one batch of the real worker over the paths in LISTFILE (one a line),
// with a host that shows nothing: no window, no cross-thread calls. Prints the seconds it took
// and the number of rows that got every digest. For tools/bench-batch, under Wine: what a batch
// costs in file system calls and hashing alone.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/win32/wide_text.h"
#include "engine/batch.h"
#include "engine/win32/win32_file_system.h"

namespace {

using namespace vorlix;

class SilentHost : public BatchHost {
 public:
  int fileListed(ListedFile) override { return rows++; }
  void digestReady(int, DigestKind kind, std::string hex) override {
    if (kind == DigestKind::Sha256 && hex.size() == 64) ++done;
  }
  void digestListed(int, DigestKind, std::string) override {}
  void fileUnread(int, Unread) override {}
  void listRead(int, std::size_t) override {}
  void progress(const Progress&) override {}
  void failure(std::string text) override {
    std::fprintf(stderr, "worker-alone: %s\n", text.c_str());
  }
  void ended() override {}
  int rows = 0;
  int done = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: worker-alone LISTFILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<BatchMember> members;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    members.push_back({line, FilePath(wideText(line))});
  }
  Win32FileSystem files;
  SilentHost host;
  const auto start = std::chrono::steady_clock::now();
  fingerprintBatch(members, {files, host, &systemLeadByte});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("worker_alone_s: %.4f\nrows_done: %d\n", took.count(), host.done);
  return host.done == host.rows ? 0 : 1;
}
