// The system clipboard: a CF_TEXT and a CF_UNICODETEXT block of one text replace the whole
// content.
#pragma once
#include <windows.h>

#include "export/clipboard.h"

namespace vorlix {

class Win32Clipboard : public Clipboard {
 public:
  // The clipboard is opened for owner, a window of the calling thread.
  explicit Win32Clipboard(HWND owner) : owner_(owner) {}
  bool setText(const std::string& text, const std::u16string& unicode, std::string& why) override;

 private:
  HWND owner_;
};

}  // namespace vorlix
