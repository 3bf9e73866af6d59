/*
 * Feeds short literal sheets to parseStyleSheet and checks the rules that come back, in sheet
 * order, and the style each one carries. Property tests go one step further through styleFor,
 * which merges the rules that match a selector into one style. A property that is missing or has a
 * bad value shows up as an empty optional, so the rejection tests check for absence and not for an
 * error.
 */
#include "windows/css.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlix {
namespace {

// Keeps order and duplicates, so comparing the result also checks how many rules were made.
std::vector<std::string> selectors(const std::vector<CssRule>& rules) {
  std::vector<std::string> out;
  for (const CssRule& rule : rules) out.push_back(rule.selector);
  return out;
}

TEST(Css, SelectorsAndGroups) {
  const auto rules = parseStyleSheet(
      "A:Hover{color:red} h1 , h2{color:blue}\r\n.comment  x {color:green}{color:red} ,{}");
  // A group gives one rule per selector, and inner whitespace shrinks to one space. The blocks
  // after an empty selector or a lone comma give no rule.
  EXPECT_EQ(selectors(rules), (std::vector<std::string>{"a:hover", "h1", "h2", ".comment x"}));
  EXPECT_EQ(rules[2].style.color, (Rgb{0, 0, 255}));
}

TEST(Css, PropertyValues) {
  const auto style = [](const char* declarations) {
    return styleFor(parseStyleSheet(std::string("x{") + declarations + "}"), "x");
  };
  // Sizes.
  EXPECT_EQ(style("font-size:9pt").fontSize, (FontSize{9, FontSize::Unit::Points}));
  EXPECT_EQ(style("FONT-SIZE : 12.5PT ").fontSize, (FontSize{12.5, FontSize::Unit::Points}));
  EXPECT_EQ(style("font-size:125%").fontSize, (FontSize{125, FontSize::Unit::Percent}));
  // In turn: no unit, no number, a sign, another unit, trailing text, nothing, an exponent, and a
  // number far too large.
  for (const char* bad :
       {"font-size:9", "font-size:pt", "font-size:-9pt", "font-size:9px", "font-size:9 pt x",
        "font-size:", "font-size:1e3pt", "font-size:99999999999999999999pt"}) {
    EXPECT_FALSE(style(bad).fontSize) << bad;
  }
  // Colours.
  EXPECT_EQ(style("color:#FF9900").color, (Rgb{0xff, 0x99, 0x00}));
  // Each short digit is doubled: f90 becomes ff9900.
  EXPECT_EQ(style("color:#f90").color, (Rgb{0xff, 0x99, 0x00}));
  EXPECT_EQ(style("color:Green").color, (Rgb{0, 128, 0}));
  EXPECT_EQ(style("background-color:#fbedbb").backgroundColor, (Rgb{0xfb, 0xed, 0xbb}));
  for (const char* bad : {"color:#ff99", "color:#gg9900", "color:bleu", "color:#", "color:"}) {
    EXPECT_FALSE(style(bad).color) << bad;
  }
  // Families: quoted, unquoted with inner spaces, empty members dropped.
  EXPECT_EQ(style("font-family:\"Courier New\", Times  New\tRoman ,,'x'").fontFamilies,
            (std::vector<std::string>{"Courier New", "Times New Roman", "x"}));
  // The sheet holds a backslash before the inner quote, so that quote joins the name and does not
  // end the string.
  EXPECT_EQ(style("font-family:\"a\\\"b\"").fontFamilies, (std::vector<std::string>{"a\"b"}));
  // Keywords.
  EXPECT_EQ(style("font-weight:BOLD").fontWeight, FontWeight::Bold);
  EXPECT_EQ(style("font-weight:700").fontWeight, FontWeight::Bold);
  EXPECT_EQ(style("font-weight:normal").fontWeight, FontWeight::Normal);
  EXPECT_EQ(style("text-decoration:none").textDecoration, TextDecoration::None);
  EXPECT_EQ(style("text-decoration:underline !important").textDecoration,
            TextDecoration::Underline);
  EXPECT_EQ(style("vertical-align:bottom").verticalAlign, VerticalAlign::Bottom);
  EXPECT_FALSE(style("vertical-align:sideways").verticalAlign);
  // Later declarations and rules override earlier ones; a bad value keeps the earlier one.
  EXPECT_EQ(style("color:red; color:blue; color:nonsense").color, (Rgb{0, 0, 255}));
  // The second rule sets only the colour, so the size of the first must survive the merge. Asking
  // for "P" also shows that the lookup ignores case.
  EXPECT_EQ(styleFor(parseStyleSheet("p{color:red;font-size:9pt} p{color:blue}"), "P").fontSize,
            (FontSize{9, FontSize::Unit::Points}));
}

TEST(Css, GbkTrailBytesAreNotSyntax) {
  // 0x81 0x7D and 0x81 0x5C are GBK characters whose trail bytes are '}' and '\'.
  const auto rules =
      parseStyleSheet("a{font-family:\x81\x7D, \"\x81\\\"; color:red}b{font-weight:bold}");
  // Stops the test on a mismatch, because the lines below index into rules.
  ASSERT_EQ(selectors(rules), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(rules[0].style.fontFamilies, (std::vector<std::string>{"\x81\x7D", "\x81\\"}));
  // The colour comes after the quoted name, so it is found only if the 0x5C byte did not escape
  // the closing quote.
  EXPECT_EQ(rules[0].style.color, (Rgb{255, 0, 0}));
  // A trail byte that is an ASCII capital is not lower-cased with the selector.
  EXPECT_EQ(parseStyleSheet("\x81Z{}")[0].selector, "\x81Z");
}

TEST(Css, JunkIsSkipped) {
  struct Case {
    std::string sheet;
    std::vector<std::string> selectors;
  };
  // Input that ends early still closes its rule, but a selector without a block gives none. A
  // stray semicolon spoils the selector around it: "p;q{}" is dropped whole and parsing resumes at
  // r. The last sheet needs its length of 4 spelled out, since a literal would otherwise end at
  // the NUL.
  const Case cases[] = {
      {"", {}},
      {"}}}p{color:red}", {"p"}},
      {"p", {}},
      {"p{color:red", {"p"}},
      {"p{color:\"red}", {"p"}},
      {"/* q{} */p{color:red}/* open", {"p"}},
      {"p{font-family:\"/* x */\"}", {"p"}},
      {"@import url(x.css); @media print { q{color:red} } p{}", {"p"}},
      {"p{{{}}} q{}", {"p", "q"}},
      {"p;q{} r{}", {"r"}},
      {"p{:;;:red;color}q{}", {"p", "q"}},
      {std::string("p\0{}", 4), {std::string("p\0", 2)}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(selectors(parseStyleSheet(c.sheet)), c.selectors) << c.sheet;
  // The open string swallows the brace, so the rule exists but its colour value is unusable.
  EXPECT_EQ(parseStyleSheet("p{color:\"red}")[0].style.color, std::nullopt);
  EXPECT_EQ(parseStyleSheet("p{font-family:\"/* x */\"}")[0].style.fontFamilies,
            (std::vector<std::string>{"/* x */"}));
}

// No time is asserted; the sizes (1 << 20 is 1048576 characters) are there so that repeated
// rescanning shows as a slow run.
TEST(Css, HugeInputEndsQuickly) {
  EXPECT_EQ(parseStyleSheet(std::string(1 << 20, '{')).size(), 0u);
  EXPECT_EQ(parseStyleSheet(std::string(1 << 20, '}')).size(), 0u);
  EXPECT_EQ(parseStyleSheet(std::string(1 << 20, '"')).size(), 0u);
  std::string many;
  for (int i = 0; i < 50000; ++i) many += "p{color:red;font-size:9pt}";
  // Rules with the same selector stay separate here; merging is left to styleFor.
  EXPECT_EQ(parseStyleSheet(many).size(), 50000u);
}

}  // namespace
}  // namespace vorlix
