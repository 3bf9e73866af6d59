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

class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) {
    for (int attempt = 0; attempt < kOpenAttempts && !open_; ++attempt) {
      if (attempt > 0) Sleep(kOpenPauseMs);
      open_ = OpenClipboard(owner) != FALSE;
    }
    if (!open_) error_ = GetLastError();
  }
  ~OpenClipboardScope() {
    if (open_) CloseClipboard();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  bool open() const { return open_; }
  DWORD error() const { return error_; }

 private:
  bool open_ = false;
  DWORD error_ = 0;
};

// The text and one zero byte in movable memory, as CF_TEXT wants it.
GlobalMemory textBlock(const std::string& text) {
  GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
  if (!block) return block;
  void* bytes = GlobalLock(block.get());
  if (!bytes) return GlobalMemory();
  std::memcpy(bytes, text.data(), text.size());
  static_cast<char*>(bytes)[text.size()] = '\0';
  GlobalUnlock(block.get());
  return block;
}

}  // namespace

bool Win32Clipboard::setText(const std::string& text, std::string& why) {
  // The memory comes first, so that a failure leaves the previous content in place.
  GlobalMemory block = textBlock(text);
  if (!block) {
    why = kNoClipboardMemory + systemReason(GetLastError());
    return false;
  }
  OpenClipboardScope clipboard(owner_);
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
  return true;
}

}  // namespace vorlix
