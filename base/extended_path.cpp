#include "base/extended_path.h"

namespace vorlix {
namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool isDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// A component "." or "..", which the prefix would take literally.
bool hasDotComponent(std::wstring_view path) {
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || isSeparator(path[i])) {
      const std::wstring_view part = path.substr(start, i - start);
      if (part == L"." || part == L"..") return true;
      start = i + 1;
    }
  }
  return false;
}

// The system's parsing takes '/' for '\'; under the prefix it is taken as it is, so it is
// written as the separator it stands for ('/' cannot be part of a name).
std::wstring withBackslashes(std::wstring_view path) {
  std::wstring out(path);
  for (wchar_t& c : out)
    if (c == L'/') c = L'\\';
  return out;
}

}  // namespace

std::wstring extendedLengthPath(std::wstring_view path) {
  const bool drive =
      path.size() >= 3 && isDriveLetter(path[0]) && path[1] == L':' && isSeparator(path[2]);
  const bool unc = path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) &&
                   !isSeparator(path[2]) && path[2] != L'?' && path[2] != L'.';
  if ((!drive && !unc) || hasDotComponent(path)) return std::wstring(path);
  if (drive) return L"\\\\?\\" + withBackslashes(path);
  return L"\\\\?\\UNC\\" + withBackslashes(path.substr(2));
}

}  // namespace vorlix
