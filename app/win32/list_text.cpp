/*
 * Cuts texts to a caller's buffer at a character boundary and closes them with a zero whenever
 * there is room for one.
 */
#include "app/win32/list_text.h"

#include <cstring>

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

}  // namespace vorlix
