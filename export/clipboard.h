// The system clipboard as the copy commands need it.
#pragma once
#include <string>

namespace vorlix {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the whole content with one plain text, in the multibyte code page and in UTF-16.
  // On failure the previous content stays and why tells the user the reason.
  virtual bool setText(const std::string& text, const std::u16string& unicode,
                       std::string& why) = 0;
};

}  // namespace vorlix
