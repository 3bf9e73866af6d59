#include "windows/page_style.h"

#include <gtest/gtest.h>

#include <string>

#include "support/gbk.h"
#include "windows/about_content.h"

namespace vorlix {
namespace {

using test::gbk;

// The view's own sheet: SimSun at 9 points, black text, blue links underlined only under the
// pointer.
TEST(PageStyle, TheDefaultSheet) {
  const PageStyle style = pageStyleOf(defaultStyleSheet());
  EXPECT_EQ(style.fontFamilies, (std::vector<std::string>{gbk(u8"宋体"), "Verdana"}));
  EXPECT_EQ(style.points, 9);
  EXPECT_EQ(style.text, (Rgb{0, 0, 0}));
  EXPECT_EQ(style.link, (Rgb{0, 0, 255}));
  EXPECT_EQ(style.hover, (Rgb{0, 0, 255}));
  EXPECT_FALSE(style.linkUnderlined);
  EXPECT_TRUE(style.hoverUnderlined);
}

// Where the sheet says nothing, a browser's defaults: the hover as the link is; sizes as a share
// of 9 points, kept from 1 to 200.
TEST(PageStyle, WhatTheSheetLeavesOut) {
  struct Case {
    const char* sheet;
    double points;
    Rgb hover;
    bool linkUnderlined, hoverUnderlined;
  };
  const Case cases[] = {
      {"", 9, {0, 0, 255}, true, true},
      {"body{font-size:200%} a:link{color:red}", 18, {255, 0, 0}, true, true},
      {"a:link{text-decoration:none}", 9, {0, 0, 255}, false, false},
      {"body{font-size:5000pt} a:hover{color:green}", 200, {0, 128, 0}, true, true},
      {"body{font-size:1%}", 1, {0, 0, 255}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    const PageStyle style = pageStyleOf(c.sheet);
    EXPECT_EQ(style.points, c.points);
    EXPECT_EQ(style.hover, c.hover);
    EXPECT_EQ(style.linkUnderlined, c.linkUnderlined);
    EXPECT_EQ(style.hoverUnderlined, c.hoverUnderlined);
    EXPECT_TRUE(style.fontFamilies.empty());
  }
}

}  // namespace
}  // namespace vorlix
