/*
 * Converts in two calls to the system, one for the size and one for the text, with explicit
 * lengths, so embedded nulls survive and no terminator is added. SystemCodePage wraps the same two
 * functions for char16_t text.
 */
#include "base/win32/wide_text.h"

#include <windows.h>

namespace vorlix {

std::string ansiText(std::wstring_view wide) {
  // The system call rejects a length of zero, so empty text returns first.
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr,
                                        0, nullptr, nullptr);
  std::string text(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, text.data(), bytes,
                      nullptr, nullptr);
  return text;
}

std::wstring wideText(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int length = static_cast<int>(ansi.size());
  const int count = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
  std::wstring text(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, text.data(), count);
  return text;
}

std::u16string SystemCodePage::decode(std::string_view bytes) const {
  const std::wstring wide = wideText(bytes);
  return std::u16string(wide.begin(), wide.end());
}

// Copies unit by unit, as wchar_t is also 16 bits on Windows; surrogate pairs stay whole.
std::string SystemCodePage::encode(std::u16string_view text) const {
  return ansiText(std::wstring(text.begin(), text.end()));
}

}  // namespace vorlix
