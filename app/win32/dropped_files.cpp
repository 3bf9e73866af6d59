#include "app/win32/dropped_files.h"

#include <shlobj.h>

#include <cstring>
#include <string>

#include "base/win32/handle.h"
#include "base/win32/wide_text.h"

namespace vorlix {
namespace {

// Not a global block whose bounds can be seen: the shell reads it.
std::vector<BatchMember> askedOneByOne(HDROP drop) {
  std::vector<BatchMember> members;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    members.push_back({std::string(), FilePath(std::move(path))});
  }
  return members;
}

}  // namespace

std::vector<BatchMember> droppedFiles(HDROP drop) {
  const GlobalLockScope block(reinterpret_cast<HGLOBAL>(drop));
  const SIZE_T end = block.size();
  if (!block.bytes() || end < sizeof(DROPFILES)) return askedOneByOne(drop);
  const auto* files = static_cast<const DROPFILES*>(block.bytes());
  const auto* base = static_cast<const char*>(block.bytes());
  std::vector<BatchMember> members;
  // Room for them all at once: a vector that grows holds two copies of its members for a moment.
  members.reserve(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0));
  SIZE_T at = files->pFiles;
  if (files->fWide) {
    while (at + sizeof(WCHAR) <= end) {
      const auto* first = reinterpret_cast<const WCHAR*>(base + at);
      const SIZE_T room = (end - at) / sizeof(WCHAR);
      SIZE_T length = 0;
      while (length < room && first[length] != L'\0') ++length;
      if (length == 0 || length == room) break;
      members.push_back({std::string(), FilePath(std::wstring(first, length))});
      at += (length + 1) * sizeof(WCHAR);
    }
  } else {
    while (at < end) {
      const char* first = base + at;
      const SIZE_T length = strnlen(first, end - at);
      if (length == 0 || length == end - at) break;
      std::string text(first, length);
      FilePath exact(wideText(text));
      members.push_back({std::move(text), std::move(exact)});
      at += length + 1;
    }
  }
  return members;
}

}  // namespace vorlix
