/*
 * Pins two built-in texts, the about text and the default style sheet, so that a changed byte or a
 * wrong encoding shows. The about text is compared whole, then its credit again as raw bytes. The
 * sheet is checked twice: as text, for its size, line ends and quoted font name, and as the rules
 * that parseStyleSheet makes of it, compared in order with a table.
 */
#include "windows/about_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gbk.h"
#include "windows/css.h"

namespace vorlix {
namespace {

using test::gbk;

TEST(AboutText, IsTheFivePiecesJoined) {
  const std::string text = aboutText();
  EXPECT_EQ(text,
            gbk(u8"<br><b>程序为文件MD5，SHA1快速检测器，是您检测文件正确性和<br>完整性的利器。</b>"
                u8"<br><br><b>作者：</b>"
                u8"Vorlix 开发组 联系号：00000000 "
                u8"<b>版本：</b> V3.0<br><br><a href="
                u8"http://www.vorlix.example/"
                u8">官方网站 检测新版本</a>"));
  EXPECT_EQ(text.size(), 216u);  // GBK: two bytes per Chinese character, no terminating zero
  // The credit in GBK bytes, so a wrong execution character set shows here.
  const std::string credit =
      "\x56\x6f\x72\x6c\x69\x78\x20\xbf\xaa\xb7\xa2\xd7\xe9\x20\xc1\xaa\xcf\xb5\xba\xc5\xa3\xba"
      "00000000 ";
  // The tags on both sides make the credit match as a whole. Its bytes are written out, so this
  // check does not lean on gbk() as the one above does.
  EXPECT_NE(text.find("</b>" + credit + "<b>"), std::string::npos);
}

// Splits at CR LF pairs and drops the pairs: "a\r\nb\r\n" gives "a" and "b", with start ending at
// 6, the size. Text after the last pair is not returned but fails the check below; an empty text
// gives no lines and passes.
std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0, end;
  while ((end = text.find("\r\n", start)) != std::string::npos) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  // EXPECT, since a gtest ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(start, text.size()) << "the last line ends in CR LF";
  return lines;
}

TEST(DefaultStyleSheet, Is990BytesOfSeventeenCrLfLines) {
  const std::string sheet = defaultStyleSheet();
  EXPECT_EQ(sheet.size(), 990u);
  const std::vector<std::string> lines = crlfLines(sheet);
  // Stops the test here on a wrong count, because lines[8] is read below.
  ASSERT_EQ(lines.size(), 17u);
  for (const std::string& line : lines) {
    // The split takes out whole pairs, so a CR or LF standing alone would still be inside a line.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    EXPECT_EQ(parseStyleSheet(line).size(), 1u) << "one rule per line: " << line;
    const auto family = line.find("font-family:");
    if (family != std::string::npos) {
      // "font-family:" is 12 characters long; the 7 bytes after it are a quote, the two-byte pairs
      // of two characters, a quote and the comma. The font name must therefore come first in the
      // list, with no space before it.
      EXPECT_EQ(line.compare(family + 12, 7, "\"\xcb\xce\xcc\xe5\","), 0)
          << gbk(u8"quoted 宋体: ") << line;
    }
  }
  EXPECT_NE(lines[8].find("\"Courier\""), std::string::npos) << lines[8];
}

// One expected rule. An empty optional, or an empty families list, means that the rule must leave
// that property unset, not that it goes unchecked.
struct RuleRow {
  const char* selector;
  std::optional<FontSize> size;
  std::optional<Rgb> color;
  std::vector<std::string> families;
  std::optional<FontWeight> weight;
  std::optional<TextDecoration> decoration;
  std::optional<VerticalAlign> align;
  std::optional<Rgb> background;
};

TEST(DefaultStyleSheet, ParsesToTheRulesTable) {
  const FontSize::Unit pt = FontSize::Unit::Points, pc = FontSize::Unit::Percent;
  const Rgb black{0, 0, 0}, orange{0xff, 0x99, 0x00};
  const std::string song = gbk(u8"宋体");
  const std::vector<std::string> verdana{song, "Verdana"}, arial{song, "Arial"};
  const auto bold = FontWeight::Bold;
  const std::nullopt_t none = std::nullopt;
  // The rows stand in the order of the sheet, as rule i is compared with row i; "pre", at index 8,
  // is also the line that the test above searches for "Courier".
  const RuleRow table[] = {
      {"body", FontSize{9, pt}, black, verdana, none, none, none, none},
      {"p", FontSize{9, pt}, black, verdana, none, none, none, none},
      {"h1", FontSize{14, pt}, black, verdana, bold, none, none, none},
      {"h2", FontSize{13, pt}, orange, verdana, bold, none, none, none},
      {"h3", FontSize{12, pt}, orange, arial, bold, none, none, none},
      {"h4", FontSize{10, pt}, black, verdana, bold, none, none, none},
      {"h5", FontSize{9, pt}, orange, verdana, bold, none, none, none},
      {"h6", FontSize{65, pc}, Rgb{0x62, 0x62, 0x62}, verdana, FontWeight::Normal, none, none,
       none},
      {"pre", FontSize{9, pt}, none, {song, "Courier"}, none, none, none, Rgb{0xfb, 0xed, 0xbb}},
      {"code", none, Rgb{0x99, 0, 0}, arial, none, none, none, none},
      {"a:link", none, Rgb{0, 0, 0xff}, {}, none, TextDecoration::None, none, none},
      {"a:hover", none, Rgb{0, 0, 0xff}, {}, none, TextDecoration::Underline, none, none},
      {"sub", FontSize{65, pc}, none, {}, none, none, VerticalAlign::Bottom, none},
      {"sup", FontSize{65, pc}, none, {}, none, none, VerticalAlign::Top, none},
      {"big", FontSize{125, pc}, none, {}, none, none, none, none},
      {"small", FontSize{75, pc}, none, {}, none, none, none, none},
      {".comment", none, Rgb{0, 0x80, 0}, {}, none, none, none, none},
  };
  const std::vector<CssRule> rules = parseStyleSheet(defaultStyleSheet());
  // Must stop on a mismatch: the loop runs over the parsed rules and would index past the table if
  // there were more of them.
  ASSERT_EQ(rules.size(), std::size(table));
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const RuleRow& row = table[i];
    const CssStyle& style = rules[i].style;
    SCOPED_TRACE(row.selector);
    EXPECT_EQ(rules[i].selector, row.selector);
    EXPECT_EQ(style.fontSize, row.size);
    EXPECT_EQ(style.color, row.color);
    EXPECT_EQ(style.fontFamilies, row.families);
    EXPECT_EQ(style.fontWeight, row.weight);
    EXPECT_EQ(style.textDecoration, row.decoration);
    EXPECT_EQ(style.verticalAlign, row.align);
    EXPECT_EQ(style.backgroundColor, row.background);
  }
}

}  // namespace
}  // namespace vorlix
