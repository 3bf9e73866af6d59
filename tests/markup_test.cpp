#include "windows/markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gbk.h"
#include "windows/about_content.h"

namespace vorlix {
namespace {

using test::gbk;

// A compact picture of the runs: "/" a line break, *bold*, {href|link text}, [..] between runs.
std::string picture(const std::vector<MarkupRun>& runs) {
  std::string out;
  for (const MarkupRun& run : runs) {
    if (!out.empty()) out += '.';
    if (run.lineBreak) {
      out += '/';
      continue;
    }
    std::string text = run.bold ? "*" + run.text + "*" : run.text;
    if (run.link >= 0) text = "{" + std::to_string(run.link) + ":" + run.href + "|" + text + "}";
    out += text;
  }
  return out;
}

TEST(Markup, AboutTextGivesBreaksBoldRunsAndOneLink) {
  const std::vector<MarkupRun> runs = parseMarkup(aboutText());
  EXPECT_EQ(picture(runs),
            gbk(u8"/.*程序为文件MD5，SHA1快速检测器，是您检测文件正确性和*./.*完整性的利器。*././"
                u8".*作者：*.Vorlix 开发组 联系号：00000000 .*版本：*. V3.0././"
                u8".{0:http://www.vorlix.example/|官方网站 检测新版本}"));
}

TEST(Markup, MalformedAndUnusualInput) {
  struct Case {
    std::string markup;
    std::string picture;
  };
  const Case cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"a<br>b<BR/>c<br />d</br>", "a./.b./.c./.d./"},
      {"<b>x</b>y", "*x*.y"},
      {"</b>x", "x"},
      {"<b><b>x</b>y</b>z", "*xy*.z"},
      {"<b>unclosed", "*unclosed*"},
      {"<a href=u>t</a>", "{0:u|t}"},
      {"<a href=\"u v>\">t</a>", "{0:u v>|t}"},
      {"<a href='u'>t</a>", "{0:u|t}"},
      {"<A HREF = u title=x>t</A>", "{0:u|t}"},
      {"<a href=u href=v>t</a>", "{0:u|t}"},
      {"<a>no address</a>", "no address"},
      {"<a name=x>t</a>", "t"},
      {"<a href=>t</a>", "{0:|t}"},
      {"<a href=u>open", "{0:u|open}"},
      {"<a href=u>1<a href=v>2</a>3", "{0:u|1}.{1:v|2}.3"},
      {"<a href=u><b>t</b></a>", "{0:u|*t*}"},
      {"x<font color=red>y</font>z<p>", "xyz"},
      {"x<!-- <b>y</b> -->z", "xz"},
      {"x<!-- never closed <b>", "x"},
      {"x<!DOCTYPE html>y<?pi?>z", "xyz"},
      {"x<b", "x"},
      {"x<a href=\"u", "x"},
      {"x<a href=", "x"},
      {"x</", "x"},
      {"x<", "x<"},
      {"1 < 2 > 0 <3", "1 < 2 > 0 <3"},
      {"&amp;&lt;b&gt; &#32;", "&amp;&lt;b&gt; &#32;"},
      {"a  \t\r\n b", "a b"},
      {"\r\n", ""},
      {"<br>  x", "/.x"},
      {"a <b> b</b>", "a .*b*"},
      {gbk(u8"<a href=中文>链接</a>"), gbk(u8"{0:中文|链接}")},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(picture(parseMarkup(c.markup)), c.picture) << c.markup;
}

TEST(Markup, HugeAndDeeplyNestedInputEndsQuickly) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<b><a href=x>";
  deep += "t";
  const std::vector<MarkupRun> runs = parseMarkup(deep);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].bold);
  EXPECT_EQ(runs[0].link, 99999);

  EXPECT_EQ(parseMarkup(std::string(1 << 20, '<')).size(), 1u);
  EXPECT_EQ(parseMarkup("<a href=\"" + std::string(1 << 20, 'x')).size(), 0u);
  EXPECT_EQ(parseMarkup(std::string(1 << 18, '\xb0')).at(0).text.size(), 1u << 18);
}

}  // namespace
}  // namespace vorlix
