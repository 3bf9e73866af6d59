#include "app/check_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

// Each count apart, those that are zero left out but the first.
TEST(CheckSummary, Text) {
  struct Case {
    CheckCounts counts;
    std::string text;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0}, gbk(u8"校验：0 个相符")},
      {{1, 0, 0, 4, 0}, gbk(u8"校验：1 个相符，4 个未找到")},
      {{0, 3, 0, 0, 0}, gbk(u8"校验：0 个相符，3 个不符")},
      {{12, 3, 2, 1, 7},
       gbk(u8"校验：12 个相符，3 个不符，2 个无法读取，1 个未找到，7 行无法识别")},
      {{100000, 0, 1, 0, 12345}, gbk(u8"校验：100000 个相符，1 个无法读取，12345 行无法识别")},
  };
  for (const Case& c : cases) {
    const CheckCounts& n = c.counts;
    EXPECT_EQ(checkSummaryText(n), c.text)
        << n.matching << " " << n.differing << " " << n.unreadable << " " << n.missing << " "
        << n.malformed;
  }
  EXPECT_EQ(noEntriesText(0), gbk(u8"校验：没有可识别的校验行"));
  EXPECT_EQ(noEntriesText(3), gbk(u8"校验：没有可识别的校验行，3 行无法识别"));
}

// What the pane shows of the tallies: a list with no entry says so alone, and the counts speak
// once another list names a row.
TEST(CheckSummary, PaneOfTheTallies) {
  Tallies tallies;
  EXPECT_EQ(tallyPaneText(tallies), "");
  tallies.emptyLists = 1;
  tallies.malformed = 2;
  EXPECT_EQ(tallyPaneText(tallies), gbk(u8"校验：没有可识别的校验行，2 行无法识别"));
  tallies.named = 3;
  tallies.matching = 1;
  tallies.missing = 2;
  EXPECT_EQ(tallyPaneText(tallies), gbk(u8"校验：1 个相符，2 个未找到，2 行无法识别"));
  tallies.anyRead = true;
  tallies.clipboardDigests = 1;
  tallies.marked = 1;
  EXPECT_EQ(tallyPaneText(tallies),
            gbk(u8"校验：1 个相符，2 个未找到，2 行无法识别  剪贴板中的摘要与 1 个文件相符"));
}

TEST(CheckSummary, JoinedWithTheClipboardsPane) {
  const std::string check = gbk(u8"校验：1 个相符");
  const std::string clipboard = gbk(u8"剪贴板中的摘要与 1 个文件相符");
  EXPECT_EQ(checkAndClipboardPaneText(check, clipboard),
            gbk(u8"校验：1 个相符  剪贴板中的摘要与 1 个文件相符"));
  EXPECT_EQ(checkAndClipboardPaneText(check, ""), check);
  EXPECT_EQ(checkAndClipboardPaneText("", clipboard), clipboard);
  EXPECT_EQ(checkAndClipboardPaneText("", ""), "");
}

}  // namespace
}  // namespace vorlix
