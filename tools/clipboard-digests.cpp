// clipboard-digests COUNT [--with FILE] [--every MS --for SECONDS] [--hold MS]: puts a checksum
// list of COUNT SHA-1 lines ("digest  name") on the clipboard as Unicode text, for
// tools/bench-batch under Wine: the lines of FILE (UTF-8) first, then random ones.
// With --every it puts a new such list every MS milliseconds for SECONDS, as a user copying
// again and again would; with --hold it keeps the clipboard open for MS milliseconds after each
// change, as a clipboard manager reading it at once does. Prints "clipboard_changes: N".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The lines of a UTF-8 file, each ended by CR LF, and how many there are.
std::wstring linesOf(const char* path, unsigned& count) {
  std::wstring text;
  count = 0;
  if (!path) return text;
  std::FILE* in = std::fopen(path, "rb");
  if (!in) return text;
  char line[4096];
  while (std::fgets(line, sizeof line, in)) {
    std::string bytes(line);
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
    std::wstring wide(bytes.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes.data(),
                                                        static_cast<int>(bytes.size()), wide.data(),
                                                        static_cast<int>(wide.size()))));
    text += wide + L"\r\n";
    ++count;
  }
  std::fclose(in);
  return text;
}

std::wstring checksumList(unsigned count, unsigned round, const char* with) {
  unsigned given = 0;
  std::wstring text = linesOf(with, given);
  text.reserve(static_cast<size_t>(count) * 52);
  unsigned x = 2463534242u + round;
  wchar_t line[64];
  for (unsigned i = given; i < count; ++i) {
    unsigned words[5];
    for (unsigned& w : words) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      w = x;
    }
    std::swprintf(line, 64, L"%08x%08x%08x%08x%08x  f%05u\r\n", words[0], words[1], words[2],
                  words[3], words[4], i);
    text += line;
  }
  return text;
}

bool put(const std::wstring& text, DWORD holdMs) {
  for (int attempt = 0; !OpenClipboard(nullptr); ++attempt) {
    if (attempt == 100) return false;
    Sleep(10);
  }
  EmptyClipboard();
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!block) {
    CloseClipboard();
    return false;
  }
  std::memcpy(GlobalLock(block), text.c_str(), bytes);
  GlobalUnlock(block);
  const bool set = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  if (!set) GlobalFree(block);
  CloseClipboard();
  if (holdMs > 0 && OpenClipboard(nullptr)) {
    Sleep(holdMs);
    CloseClipboard();
  }
  return set;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: clipboard-digests COUNT [--with FILE] [--every MS --for SECONDS] "
                 "[--hold MS]\n");
    return 2;
  }
  const unsigned count = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
  DWORD everyMs = 0, holdMs = 0;
  double seconds = 0;
  const char* with = nullptr;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--every")) everyMs = std::strtoul(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--for")) seconds = std::atof(argv[i + 1]);
    if (!std::strcmp(argv[i], "--hold")) holdMs = std::strtoul(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--with")) with = argv[i + 1];
  }
  unsigned changes = 0;
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  do {
    if (!put(checksumList(count, changes, with), holdMs)) {
      std::fprintf(stderr, "clipboard-digests: the clipboard cannot be set\n");
      return 1;
    }
    ++changes;
    if (everyMs > 0) Sleep(everyMs);
  } while (everyMs > 0 && GetTickCount64() < end);
  std::printf("clipboard_changes: %u\n", changes);
  return 0;
}
