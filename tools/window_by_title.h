// The tools' look-up of another program's window: the first top-level window whose title starts
// with a text.
#pragma once
#include <windows.h>

#include <cstring>
#include <utility>

namespace tools {

inline BOOL CALLBACK titleStarts(HWND window, LPARAM parameter) {
  auto* found = reinterpret_cast<std::pair<const char*, HWND>*>(parameter);
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  if (std::strncmp(title, found->first, std::strlen(found->first)) != 0) return TRUE;
  found->second = window;
  return FALSE;
}

// The window, or none.
inline HWND windowTitled(const char* prefix) {
  std::pair<const char*, HWND> found{prefix, nullptr};
  EnumWindows(&titleStarts, reinterpret_cast<LPARAM>(&found));
  return found.second;
}

}  // namespace tools
