// read-floor LISTFILE: the least a batch can cost, for tools/bench-batch under Wine: each path of
// LISTFILE (one a line) opened once, read to its end into one reused buffer and closed, nothing
// else. Prints the seconds it took and the number of files read.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/win32/handle.h"
#include "base/win32/wide_text.h"

int main(int argc, char** argv) {
  using namespace vorlix;
  if (argc != 2) {
    std::fprintf(stderr, "usage: read-floor LISTFILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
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
  int read = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const std::wstring& path : paths) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) continue;
    DWORD got = 0;
    bool ok = true;
    do {
      ok = ReadFile(file.get(), buffer, kBufferSize, &got, nullptr) != FALSE;
    } while (ok && got > 0);
    if (ok) ++read;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("floor_s: %.4f\nfiles_read: %d\n", took.count(), read);
  return read == static_cast<int>(paths.size()) ? 0 : 1;
}
