// read-floor [--ahead N] LISTFILE: the least a batch can cost, for tools/bench-batch under Wine:
// each path of LISTFILE (one a line) opened once, read to its end into one reused buffer and
// closed, nothing else. With --ahead N a second thread opens the files, up to N ahead of the one
// being read, as the worker's opener does, while the first reads and closes them in list order.
// Prints the seconds it took, the microseconds per file and the number of files read.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/win32/handle.h"
#include "base/win32/wide_text.h"
#include "engine/spin_wait.h"

namespace {

using namespace vorlix;

FileHandle openForReading(const std::wstring& path) {
  return FileHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

// Reads the open file to its end; false when a read fails.
bool readToEnd(const FileHandle& file, uint8_t* buffer, DWORD size) {
  DWORD got = 0;
  bool ok = true;
  do {
    ok = ReadFile(file.get(), buffer, size, &got, nullptr) != FALSE;
  } while (ok && got > 0);
  return ok;
}

// The files opened on a thread of their own, at most `ahead` before they are taken, in list
// order; the reader and the opener hand them over through atomic counters, as the worker's do.
class Opener {
 public:
  Opener(const std::vector<std::wstring>& paths, std::size_t ahead)
      : paths_(paths), slots_(ahead), thread_([this] { run(); }) {}
  ~Opener() {
    stop_ = true;
    wait_.wake();
    thread_.join();
  }
  Opener(const Opener&) = delete;
  Opener& operator=(const Opener&) = delete;

  // File n of the list; taken in order, each once.
  FileHandle take(std::size_t n) {
    wait_.until([&] { return opened_.load() > n; });
    FileHandle file = std::move(slots_[n % slots_.size()]);
    taken_.store(n + 1);
    wait_.wake();
    return file;
  }

 private:
  void run() {
    for (std::size_t n = 0; n < paths_.size(); ++n) {
      wait_.until([&] { return stop_ || n - taken_.load() < slots_.size(); });
      if (stop_) return;
      slots_[n % slots_.size()] = openForReading(paths_[n]);
      opened_.store(n + 1);
      wait_.wake();
    }
  }

  const std::vector<std::wstring>& paths_;
  std::vector<FileHandle> slots_;  // a ring: file n in slot n % size
  std::atomic<std::size_t> opened_{0};
  std::atomic<std::size_t> taken_{0};
  std::atomic<bool> stop_{false};
  SpinWait wait_;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  std::size_t ahead = 0;
  if (argc == 4 && std::strcmp(argv[1], "--ahead") == 0) ahead = std::strtoul(argv[2], nullptr, 10);
  if (!(argc == 2 || (argc == 4 && ahead > 0))) {
    std::fprintf(stderr, "usage: read-floor [--ahead N] LISTFILE\n");
    return 2;
  }
  std::ifstream in(argv[argc - 1], std::ios::binary);
  std::vector<std::wstring> paths;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) paths.push_back(wideText(line));
  }
  // Page-aligned, as the worker's pieces are: the system copies into other buffers slower.
  constexpr DWORD kBufferSize = 1 << 20;
  std::vector<uint8_t> room(kBufferSize + 4096);
  uint8_t* const buffer =
      room.data() + (4096 - reinterpret_cast<std::uintptr_t>(room.data()) % 4096) % 4096;
  std::size_t read = 0;
  const auto start = std::chrono::steady_clock::now();
  if (ahead == 0) {
    for (const std::wstring& path : paths) {
      const FileHandle file = openForReading(path);
      if (file && readToEnd(file, buffer, kBufferSize)) ++read;
    }
  } else {
    Opener opener(paths, ahead);
    for (std::size_t n = 0; n < paths.size(); ++n) {
      const FileHandle file = opener.take(n);
      if (file && readToEnd(file, buffer, kBufferSize)) ++read;
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("floor_s: %.4f\nfloor_us_per_file: %.1f\nfiles_read: %zu\n", took.count(),
              paths.empty() ? 0.0 : took.count() * 1e6 / static_cast<double>(paths.size()), read);
  return read == paths.size() ? 0 : 1;
}
