#include "app/win32/list_text.h"

#include <cstring>

namespace vorlix {

void copyFitting(const std::string& text, char* into, int room) {
  if (!into || room <= 0) return;
  const size_t most = static_cast<size_t>(room) - 1;
  size_t n = 0;
  while (n < text.size()) {
    const size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[n])) && n + 1 < text.size() ? 2 : 1;
    if (n + step > most) break;
    n += step;
  }
  memcpy(into, text.data(), n);
  into[n] = '\0';
}

void copyFitting(const std::string& text, WCHAR* into, int room) {
  if (!into || room <= 0) return;
  std::wstring wide(static_cast<size_t>(MultiByteToWideChar(
                        CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0)),
                    L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                      static_cast<int>(wide.size()));
  const size_t n = wide.size() < static_cast<size_t>(room) ? wide.size() : room - 1u;
  wmemcpy(into, wide.data(), n);
  into[n] = L'\0';
}

std::string ansiOf(const WCHAR* text) {
  if (!text) return {};
  std::string out(
      static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), static_cast<int>(out.size()), nullptr,
                      nullptr);
  if (!out.empty()) out.pop_back();  // its zero
  return out;
}

}  // namespace vorlix
