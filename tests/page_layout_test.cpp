#include "windows/page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gbk.h"
#include "windows/about_content.h"
#include "windows/markup.h"

namespace vorlix {
namespace {

using test::gbk;

// 6 pixels a byte (12 a Chinese character); bold text is taller, so lines take the tallest run.
Extent fixedWidth(std::string_view bytes, RunStyle style) {
  return Extent{static_cast<int>(bytes.size()) * 6, style.bold ? 14 : 12};
}

// Each line as its runs, "*bold*" and "{link}", joined by '|'.
std::vector<std::string> linePictures(const PageLayout& page) {
  std::vector<std::string> lines;
  for (const PlacedLine& line : page.lines) {
    std::string picture;
    for (const PlacedRun& run : line.runs) {
      if (!picture.empty()) picture += '|';
      picture += run.style.link   ? "{" + run.text + "}"
                 : run.style.bold ? "*" + run.text + "*"
                                  : run.text;
    }
    lines.push_back(picture);
  }
  return lines;
}

PageLayout aboutPage() {
  return layOutPage(parseMarkup(aboutText()), fixedWidth, Box{4, 4, 346, 92});
}

TEST(PageLayout, AboutTextLines) {
  const PageLayout page = aboutPage();
  EXPECT_EQ(linePictures(page),
            (std::vector<std::string>{
                "",
                gbk(u8"*程序为文件MD5，SHA1快速检测器，是您检测文件正确性和*"),
                gbk(u8"*完整性的利器。*"),
                "",
                gbk(u8"*作者：*|Vorlix 开发组 联系号：00000000 |*版本：*| V3.0"),
                "",
                gbk(u8"{官方网站 检测新版本}"),
            }));
  // Lines stack from the area's top; an empty line is as tall as a space of body text.
  const int heights[] = {12, 14, 14, 12, 14, 12, 12};
  int top = 4;
  for (std::size_t i = 0; i < page.lines.size(); ++i) {
    const Box& box = page.lines[i].box;
    EXPECT_EQ(box.top, top) << i;
    EXPECT_EQ(box.bottom - box.top, heights[i]) << i;
    top = box.bottom;
  }
  // Runs follow each other from the left edge and stand on the line's bottom.
  const PlacedLine& credit = page.lines[4];
  int x = 4;
  for (const PlacedRun& run : credit.runs) {
    EXPECT_EQ(run.box.left, x);
    EXPECT_EQ(run.box.right - run.box.left, static_cast<int>(run.text.size()) * 6);
    EXPECT_EQ(run.box.bottom, credit.box.bottom);
    EXPECT_EQ(run.box.bottom - run.box.top, run.style.bold ? 14 : 12);
    x = run.box.right;
  }
}

TEST(PageLayout, HitTestFindsTheLinkOnlyOnItsText) {
  const PageLayout page = aboutPage();
  const PlacedRun& link = page.lines[6].runs.at(0);
  ASSERT_EQ(link.box.left, 4);
  ASSERT_EQ(link.box.right, 4 + 19 * 6);
  const struct {
    int x, y;
    bool onLink;
  } points[] = {
      {link.box.left, link.box.top, true},
      {link.box.right - 1, link.box.bottom - 1, true},
      {(link.box.left + link.box.right) / 2, (link.box.top + link.box.bottom) / 2, true},
      {link.box.left - 1, link.box.top, false},
      {link.box.right, link.box.top, false},
      {link.box.left, link.box.top - 1, false},
      {link.box.left, link.box.bottom, false},
      {10, page.lines[4].box.top + 5, false},  // bold and plain text
  };
  for (const auto& p : points) {
    const PlacedRun* hit = linkAt(page, p.x, p.y);
    EXPECT_EQ(hit != nullptr, p.onLink) << p.x << "," << p.y;
    if (hit) {
      EXPECT_EQ(hit->href, kMakerAddress);
    }
  }
}

TEST(PageLayout, WrapsAtCharacterBoundaries) {
  struct Case {
    std::string markup;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {gbk(u8"ab中文cd e"), 30, {gbk(u8"ab中"), gbk(u8"文cd "), "e"}},
      {gbk(u8"ab中文"), 17, {"ab", gbk(u8"中"), gbk(u8"文")}},
      {gbk(u8"中文"), 10, {gbk(u8"中"), gbk(u8"文")}},  // wider than the area: one character a line
      {"<b>abc</b>def", 30, {"*abc*|de", "f"}},
      {"abcde     f", 30, {"abcde", "f"}},
      {"a<br><br>b<br>", 30, {"a", "", "b"}},
      {"\x81"
       "abc\x81",
       12,
       {"\x81"
        "a",
        "bc", "\x81"}},  // a lone lead byte is one character
      {"<a href=u>abcdefg</a>", 30, {"{abcde}", "{fg}"}},
      {"", 30, {}},
      {"abc", 0, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    const PageLayout page = layOutPage(parseMarkup(c.markup), fixedWidth, Box{0, 0, c.width, 50});
    EXPECT_EQ(linePictures(page), c.lines) << c.markup;
  }
  // Both halves of a wrapped link still lead to its address.
  const PageLayout page =
      layOutPage(parseMarkup("<a href=u>abcdefg</a>"), fixedWidth, Box{0, 0, 30, 50});
  ASSERT_NE(linkAt(page, 1, 13), nullptr);
  EXPECT_EQ(linkAt(page, 1, 13)->href, "u");
  EXPECT_EQ(linkAt(page, 1, 13)->link, linkAt(page, 1, 1)->link);
}

TEST(PageLayout, SurvivesAbsurdMeasurements) {
  const MeasureText absurd = [](std::string_view bytes, RunStyle) {
    return bytes.size() % 2 ? Extent{-5, 1 << 30} : Extent{2147483647, -1};
  };
  const PageLayout page = layOutPage(parseMarkup("abcdef<br>gh"), absurd, Box{0, 0, 100, 50});
  EXPECT_FALSE(page.lines.empty());
}

}  // namespace
}  // namespace vorlix
