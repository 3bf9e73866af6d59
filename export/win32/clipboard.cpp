#include "export/win32/clipboard.h"

#include <cstring>

#include "base/win32/handle.h"
#include "base/win32/system_error.h"
#include "export/texts.h"

namespace vorlix {

namespace {

// Another program may hold the clipboard for a moment; try for about half a second.
constexpr int kOpenAttempts = 10;
constexpr DWORD kOpenPauseMs = 50;

// The characters and one zero in movable memory, as CF_TEXT and CF_UNICODETEXT want them.
template <class Char>
GlobalMemory textBlock(const std::basic_string<Char>& text) {
  GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(Char)));
  if (!block) return block;
  const GlobalLockScope locked(block.get());
  if (!locked.bytes()) return GlobalMemory();
  std::memcpy(locked.bytes(), text.c_str(), (text.size() + 1) * sizeof(Char));
  return block;
}

}  // namespace

bool Win32Clipboard::setText(const std::string& text, const std::u16string& unicode,
                             std::string& why) {
  // The memory comes first, so that a failure leaves the previous content in place.
  GlobalMemory block = textBlock(text);
  GlobalMemory wide = textBlock(unicode);
  if (!block || !wide) {
    why = kNoClipboardMemory + systemReason(GetLastError());
    return false;
  }
  ClipboardScope clipboard(owner_, kOpenAttempts, kOpenPauseMs);
  if (!clipboard.open()) {
    why = kClipboardBusy + systemReason(clipboard.error());
    return false;
  }
  if (!EmptyClipboard()) {
    why = kCannotEmptyClipboard + systemReason(GetLastError());
    return false;
  }
  if (!SetClipboardData(CF_TEXT, block.get())) {
    why = kCannotWriteClipboard + systemReason(GetLastError());
    return false;
  }
  block.release();  // the clipboard owns it now
  // The text with the names that the code page lacks; the plain text stays when this fails.
  if (SetClipboardData(CF_UNICODETEXT, wide.get())) wide.release();
  return true;
}

}  // namespace vorlix
