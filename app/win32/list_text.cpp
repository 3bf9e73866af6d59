#include "app/win32/list_text.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/win32/wide_text.h"

namespace vorlix {

void copyFitting(const std::string& text, char* into, int room) {
  if (!into || room <= 0) return;
  const size_t most = static_cast<size_t>(room) - 1;
  size_t n = 0;
  while (n < text.size()) {
    // Walked from the start, since a trail byte can have a lead byte's value and the last byte
    // alone would not tell.
    const size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[n])) && n + 1 < text.size() ? 2 : 1;
    if (n + step > most) break;
    n += step;
  }
  memcpy(into, text.data(), n);
  into[n] = '\0';
}

void copyFitting(const std::string& text, WCHAR* into, int room) {
  copyFitting(wideText(text), into, room);
}

void copyFitting(const std::wstring& text, WCHAR* into, int room) {
  if (!into || room <= 0) return;
  size_t n = text.size() < static_cast<size_t>(room) ? text.size() : room - 1u;
  // With room for 3, n is 2; if the second unit is a high surrogate, only one is copied.
  if (n > 0 && n < text.size() && IS_HIGH_SURROGATE(text[n - 1])) --n;
  wmemcpy(into, text.data(), n);
  into[n] = L'\0';
}

std::string ansiOf(const WCHAR* text) { return text ? ansiText(text) : std::string(); }

int findRow(const ResultRows& rows, const std::string& text, int start, UINT flags) {
  // Typing in the list goes to the first row from start on whose name begins with the typed
  // letters (is them, without LVFI_PARTIAL), letters compared without case.
  const int count = rows.rowCount();
  if (count == 0 || text.empty()) return -1;
  if (start < 0 || start >= count) start = 0;
  const int length = static_cast<int>(text.size());
  for (int k = 0; k < count; ++k) {
    if (start + k >= count && !(flags & LVFI_WRAP)) break;
    const int row = (start + k) % count;
    const std::string_view name = rows.nameView(row);
    const int compared = (flags & LVFI_PARTIAL) ? std::min(length, static_cast<int>(name.size()))
                                                : static_cast<int>(name.size());
    if (CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.data(), compared, text.data(),
                       length) == CSTR_EQUAL)
      return row;
  }
  return -1;
}

}  // namespace vorlix
