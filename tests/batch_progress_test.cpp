#include "app/batch_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "support/gbk.h"
#include "support/reports.h"

namespace vorlix {
namespace {

using test::gbk;

Progress at(std::size_t member, std::size_t members, std::uint64_t pieces, std::int64_t size,
            bool hashed = false) {
  return test::progressOf(member, members, pieces, size, "C:\\a", hashed);
}

TEST(BatchProgress, TheBarsAsTheirFormulasHaveThem) {
  struct Case {
    const char* what;
    Progress now;
    int batch;
    std::optional<int> file;
  };
  const Case cases[] = {
      {"member 29 of 100 shows 28", at(29, 100, 0, 5), 28, std::nullopt},
      {"the last member shows 100", at(3, 3, 0, 5), 100, std::nullopt},
      {"no members", at(0, 0, 0, 5), 0, std::nullopt},
      {"a short only piece weighs a whole one", at(1, 1, 1, 1), 100, 314572800},
      {"exactly one piece ends at 100", at(1, 1, 1, 3145728), 100, 100},
      {"4 MiB: first piece", at(1, 1, 1, 4194304), 100, 75},
      {"4 MiB: the short last piece passes 100", at(1, 1, 2, 4194304), 100, 150},
      {"9437185 bytes, piece 3", at(1, 1, 3, 9437185), 100, 99},
      {"9437185 bytes, piece 4", at(1, 1, 4, 9437185), 100, 133},
      {"over 4 GiB: piece 1 is 0.06 percent", at(1, 1, 1, 5368709120), 100, 0},
      {"over 4 GiB: piece 1000", at(1, 1, 1000, 5368709120), 100, 58},
      {"over 4 GiB: the short last piece", at(1, 1, 1707, 5368709120), 100, 100},
      {"an entry that could not be read counts against -1", at(1, 1, 1, -1), 100, -314572800},
      {"a size of 0 with bytes read shows 0", at(1, 1, 1, 0), 100, 0},
      {"no piece yet: the bar stays where the last file left it", at(2, 4, 0, 9), 50, std::nullopt},
      {"hashed: full", at(1, 2, 4, 9437185, true), 50, 100},
      {"hashed, no bytes: empty", at(1, 2, 0, 0, true), 50, 0},
  };
  for (const Case& c : cases) {
    const ShownProgress shown = shownProgress(c.now);
    EXPECT_EQ(shown.batch, c.batch) << c.what;
    EXPECT_EQ(shown.file, c.file) << c.what;
  }
}

TEST(BatchProgress, TheStepIsTheMd5sWhileTheFileIsReadThenTheSha1s) {
  EXPECT_EQ(shownProgress(at(1, 1, 0, 5)).step, gbk(u8"正在检测MD5：C:\\a"));
  EXPECT_EQ(shownProgress(at(1, 1, 1, 5)).step, gbk(u8"正在检测MD5：C:\\a"));
  EXPECT_EQ(shownProgress(at(1, 1, 1, 5, true)).step, gbk(u8"正在检测SHA1：C:\\a"));
}

}  // namespace
}  // namespace vorlix
