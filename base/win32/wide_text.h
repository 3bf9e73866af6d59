// Between the ANSI code page and UTF-16.
#pragma once
#include <string>
#include <string_view>

#include "base/unicode.h"

namespace vorlix {

// The ANSI form: '?' for each character the code page lacks, never a look-alike ("x\u00b9" is
// "x?", not "x1"), so that no text names another file.
std::string ansiText(std::wstring_view wide);
std::wstring wideText(std::string_view ansi);

// The system's ANSI code page as the portable code asks for it.
class SystemCodePage : public AnsiCodePage {
 public:
  std::u16string decode(std::string_view bytes) const override;
  std::string encode(std::u16string_view text) const override;
};

}  // namespace vorlix
