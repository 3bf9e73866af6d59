#include "app/check_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

TEST(CheckSummary, Text) {
  struct Case {
    std::size_t matching, differing, missing, malformed;
    std::string text;
  };
  const Case cases[] = {
      {0, 0, 0, 0, gbk(u8"校验：0 个相符，0 个不符，0 个缺失或无法读取")},
      {12, 3, 1, 0, gbk(u8"校验：12 个相符，3 个不符，1 个缺失或无法读取")},
      {1, 0, 2, 1, gbk(u8"校验：1 个相符，0 个不符，2 个缺失或无法读取，1 行无法识别")},
      {100000, 0, 0, 12345,
       gbk(u8"校验：100000 个相符，0 个不符，0 个缺失或无法读取，12345 行无法识别")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkSummaryText(c.matching, c.differing, c.missing, c.malformed), c.text)
        << c.matching << " " << c.differing << " " << c.missing << " " << c.malformed;
  }
}

TEST(CheckSummary, JoinedWithTheClipboardsPane) {
  const std::string check = gbk(u8"校验：1 个相符，0 个不符，0 个缺失或无法读取");
  const std::string clipboard = gbk(u8"剪贴板中的摘要与 1 个文件相符");
  EXPECT_EQ(checkAndClipboardPaneText(check, clipboard),
            gbk(u8"校验：1 个相符，0 个不符，0 个缺失或无法读取  剪贴板中的摘要与 1 个文件相符"));
  EXPECT_EQ(checkAndClipboardPaneText(check, ""), check);
  EXPECT_EQ(checkAndClipboardPaneText("", clipboard), clipboard);
  EXPECT_EQ(checkAndClipboardPaneText("", ""), "");
}

}  // namespace
}  // namespace vorlix
