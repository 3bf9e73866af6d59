#include "app/win32/clipboard_matches.h"

#include <cwchar>
#include <string_view>

#include "app/win32/result_list.h"
#include "app/win32/status_bar.h"
#include "base/win32/handle.h"

namespace vorlix {
namespace {

// The clipboard's text, as UTF-16, up to just past the reader's limit: a longer text gives no
// digests anyway. Empty when there is none, or the clipboard stays busy.
std::u16string clipboardText(HWND owner, size_t most) {
  bool open = false;
  for (int attempt = 0; attempt < 3 && !open; ++attempt) {
    if (attempt > 0) Sleep(10);
    open = OpenClipboard(owner) != FALSE;
  }
  if (!open) return {};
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
      const int length = static_cast<int>(strnlen(bytes, std::min(block.size(), most)));
      std::wstring converted(static_cast<size_t>(length), L'\0');
      converted.resize(static_cast<size_t>(
          MultiByteToWideChar(CP_ACP, 0, bytes, length, converted.data(), length)));
      text.assign(converted.begin(), converted.end());
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace

ClipboardMatches::~ClipboardMatches() {
  if (window_) RemoveClipboardFormatListener(window_);
}

void ClipboardMatches::listen(HWND window) {
  window_ = window;
  AddClipboardFormatListener(window);
  clipboardChanged();
}

void ClipboardMatches::clipboardChanged() {
  const DigestLimits limits;
  digests_ = readClipboardDigests(clipboardText(window_, limits.maxTextUnits + 1), limits);
  markAll();
}

void ClipboardMatches::markAll() {
  matching_ = 0;
  const int rows = list_.rowCount();
  for (int row = 0; row < rows; ++row) {
    const bool match = digests_.matches(list_.cellText(row, ResultColumn::Md5)) ||
                       digests_.matches(list_.cellText(row, ResultColumn::Sha1));
    list_.mark(row, match);
    matching_ += match;
  }
  list_.catchUp();
  showCount();
}

void ClipboardMatches::rowChanged(int row) {
  if (digests_.empty()) return;
  const bool was = list_.marked(row);
  const bool match = digests_.matches(list_.cellText(row, ResultColumn::Md5)) ||
                     digests_.matches(list_.cellText(row, ResultColumn::Sha1));
  if (match == was) return;
  list_.mark(row, match);
  matching_ = match ? matching_ + 1 : matching_ - 1;
  showCount();
}

void ClipboardMatches::showCount() {
  const std::string text = digestPaneText(digests_.size(), matching_);
  if (text == shown_) return;
  shown_ = text;
  status_.setPaneText(1, text);
}

}  // namespace vorlix
