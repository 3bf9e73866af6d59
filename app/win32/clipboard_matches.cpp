#include "app/win32/clipboard_matches.h"

#include <cwchar>
#include <optional>
#include <string_view>

#include "app/win32/result_list.h"
#include "base/text.h"
#include "base/win32/handle.h"
#include "base/win32/wide_text.h"

namespace vorlix {
namespace {

// The clipboard's text, as UTF-16, up to just past the reader's limit: a longer text gives no
// digests anyway. Empty when it holds none; nothing when another program holds it open.
std::optional<std::u16string> clipboardText(HWND owner, size_t most) {
  const ClipboardScope clipboard(owner);
  if (!clipboard.open()) return std::nullopt;
  std::u16string text;
  if (HANDLE wide = GetClipboardData(CF_UNICODETEXT)) {
    const GlobalLockScope block(wide);
    if (block.bytes()) {
      const auto* chars = static_cast<const wchar_t*>(block.bytes());
      const size_t length = wcsnlen(chars, std::min(block.size() / sizeof(wchar_t), most));
      text.assign(chars, chars + length);
    }
  } else if (HANDLE plain = GetClipboardData(CF_TEXT)) {
    const GlobalLockScope block(plain);
    if (block.bytes()) {
      const auto* bytes = static_cast<const char*>(block.bytes());
      const std::wstring converted =
          wideText(std::string(bytes, strnlen(bytes, std::min(block.size(), most))));
      text.assign(converted.begin(), converted.end());
    }
  }
  return text;
}

}  // namespace

ClipboardMatches::~ClipboardMatches() {
  if (!window_) return;
  RemoveClipboardFormatListener(window_);
  if (timing_) KillTimer(window_, timerId_);
}

void ClipboardMatches::listen(HWND window, UINT_PTR timerId) {
  window_ = window;
  timerId_ = timerId;
  AddClipboardFormatListener(window);
  read();
}

void ClipboardMatches::clipboardChanged() {
  if (!readDue_) readDueSince_ = GetTickCount();
  readDue_ = true;
  startTimer();
}

void ClipboardMatches::onTimer() {
  if (readDue_ && !read() && GetTickCount() - readDueSince_ >= kMostRetryMs) readDue_ = false;
  if (!readDue_) {
    KillTimer(window_, timerId_);
    timing_ = false;
  }
}

bool ClipboardMatches::read() {
  const DigestLimits limits;
  const std::optional<std::u16string> text = clipboardText(window_, limits.maxTextUnits + 1);
  if (!text) return false;
  readDue_ = false;
  DigestSet digests = readClipboardDigests(*text, limits);
  // A clipboard manager that puts back what was there changes nothing.
  if (digests == rows_.clipboard()) return true;
  list_.changed(rows_.apply(std::move(digests)));
  list_.catchUp();
  return true;
}

void ClipboardMatches::startTimer() {
  if (timing_ || !window_) return;
  timing_ = SetTimer(window_, timerId_, kPeriodMs, nullptr) != 0;
}

}  // namespace vorlix
