// How the About view draws its page, as a style sheet gives it: the body's font and colour, and
// the links' colours and underlines, with a browser's defaults where the sheet says nothing.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "windows/css.h"

namespace vorlix {

struct PageStyle {
  std::vector<std::string> fontFamilies;  // the body's, first choice first
  double points = 9;                      // the body's font size, 1 to 200
  Rgb text{0, 0, 0};
  Rgb link{0, 0, 255};
  Rgb hover{0, 0, 255};  // a link under the pointer: the link's colour unless the sheet says
  bool linkUnderlined = true;
  bool hoverUnderlined = true;  // as a link is, unless the sheet says
};

PageStyle pageStyleOf(std::string_view sheet);

}  // namespace vorlix
