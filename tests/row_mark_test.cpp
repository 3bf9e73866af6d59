#include "app/row_mark.h"

#include <gtest/gtest.h>

#include <string>

#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

// A list's verdict wins over the clipboard: a row whose listed digest differs is crossed even
// while the clipboard holds another of its digests.
TEST(RowMark, EachVerdictItsImageAndMeaning) {
  struct Case {
    Verdict verdict;
    bool marked;
    MarkImage image;
    std::string meaning;
  };
  const Case cases[] = {
      {Verdict::None, false, MarkImage::None, ""},
      {Verdict::None, true, MarkImage::Check, gbk(u8"相符")},
      {Verdict::Matches, false, MarkImage::Check, gbk(u8"相符")},
      {Verdict::Matches, true, MarkImage::Check, gbk(u8"相符")},
      {Verdict::Differs, false, MarkImage::Cross, gbk(u8"不符")},
      {Verdict::Differs, true, MarkImage::Cross, gbk(u8"不符")},
      {Verdict::Unreadable, false, MarkImage::Cross, gbk(u8"无法读取")},
      {Verdict::Missing, false, MarkImage::Neutral, gbk(u8"未找到")},
      {Verdict::Missing, true, MarkImage::Neutral, gbk(u8"未找到")},
  };
  for (const Case& c : cases) {
    const RowMark mark = rowMark(c.verdict, c.marked);
    EXPECT_EQ(mark.image, c.image) << static_cast<int>(c.verdict) << " " << c.marked;
    EXPECT_EQ(mark.meaning, c.meaning) << static_cast<int>(c.verdict) << " " << c.marked;
  }
}

}  // namespace
}  // namespace vorlix
