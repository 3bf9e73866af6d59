// The system clipboard as the copy commands need it.
#pragma once
#include <string>

namespace vorlix {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the whole content with one plain multibyte text. On failure the previous content
  // stays and why tells the user the reason.
  virtual bool setText(const std::string& text, std::string& why) = 0;
};

}  // namespace vorlix
