/*
 * Turns a Windows error code into text for display, falling back to the number alone when the
 * system has no message.
 */
#include "base/win32/system_error.h"

#include "base/texts.h"

namespace vorlix {

std::string systemReason(DWORD code) {
  char buffer[1024];
  // Inserts stay as "%1" and the like, since no arguments are passed to fill them.
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                code, 0, buffer, sizeof buffer, nullptr);
  // System messages end in CR LF.
  while (length > 0 &&
         (buffer[length - 1] == '\r' || buffer[length - 1] == '\n' || buffer[length - 1] == ' ')) {
    --length;
  }
  const std::string number = kErrorCode + std::to_string(code);
  if (length == 0) return number;
  return std::string(buffer, length) + " (" + number + ")";
}

}  // namespace vorlix
