#include "app/win32/dropped_files.h"

#include <shlobj.h>

#include <cstring>

#include "base/win32/handle.h"

namespace vorlix {
namespace {

// Not a global block whose bounds can be seen: the shell reads it.
std::vector<std::string> askedOneByOne(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::string path(DragQueryFileA(drop, i, nullptr, 0) + 1, '\0');
    path.resize(DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size())));
    paths.push_back(std::move(path));
  }
  return paths;
}

// Each wide path is converted as DragQueryFileA converts it: to the ANSI code page.
std::string ansiPath(const WCHAR* first, SIZE_T length) {
  const int bytes =
      WideCharToMultiByte(CP_ACP, 0, first, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string path(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, first, static_cast<int>(length), path.data(), bytes, nullptr,
                      nullptr);
  return path;
}

}  // namespace

std::vector<std::string> droppedPaths(HDROP drop) {
  const GlobalLockScope block(reinterpret_cast<HGLOBAL>(drop));
  const SIZE_T end = block.size();
  if (!block.bytes() || end < sizeof(DROPFILES)) return askedOneByOne(drop);
  const auto* files = static_cast<const DROPFILES*>(block.bytes());
  const auto* base = static_cast<const char*>(block.bytes());
  std::vector<std::string> paths;
  SIZE_T at = files->pFiles;
  if (files->fWide) {
    while (at + sizeof(WCHAR) <= end) {
      const auto* first = reinterpret_cast<const WCHAR*>(base + at);
      const SIZE_T room = (end - at) / sizeof(WCHAR);
      SIZE_T length = 0;
      while (length < room && first[length] != L'\0') ++length;
      if (length == 0 || length == room) break;
      paths.push_back(ansiPath(first, length));
      at += (length + 1) * sizeof(WCHAR);
    }
  } else {
    while (at < end) {
      const char* first = base + at;
      const SIZE_T length = strnlen(first, end - at);
      if (length == 0 || length == end - at) break;
      paths.emplace_back(first, length);
      at += length + 1;
    }
  }
  return paths;
}

}  // namespace vorlix
