#include "app/check_tally.h"

#include <gtest/gtest.h>

#include <string>

#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;
using Verdict = CheckTally::Verdict;

const std::string kMd5 = "900150983cd24fb0d6963f7d28e17f72";
const std::string kMd5Upper = "900150983CD24FB0D6963F7D28E17F72";
const std::string kSha256 = std::string(64, 'a');

TEST(CheckTally, AVerdictWaitsForTheDigestAndIgnoresCase) {
  CheckTally tally;
  EXPECT_EQ(tally.text(), "") << "no row of a list yet";
  EXPECT_EQ(tally.listed(0, DigestKind::Md5, kMd5, gbk(u8"获取中...")), Verdict::None);
  EXPECT_TRUE(tally.any());
  EXPECT_EQ(tally.text(), gbk(u8"校验：0 个相符，0 个不符，0 个缺失或无法读取"));
  EXPECT_EQ(tally.digestKnown(0, DigestKind::Sha1, std::string(40, 'b')), Verdict::None);
  EXPECT_EQ(tally.digestKnown(0, DigestKind::Md5, kMd5Upper), Verdict::Matches);
  // A row no list names has no verdict.
  EXPECT_EQ(tally.digestKnown(1, DigestKind::Md5, kMd5Upper), std::nullopt);
  EXPECT_EQ(tally.text(), gbk(u8"校验：1 个相符，0 个不符，0 个缺失或无法读取"));
}

// A row that was hashed before a list named it is judged at once; a row that two lists name
// matches only when both digests are its own, and is counted once.
TEST(CheckTally, EveryListedDigestMustBeTheRowsOwn) {
  CheckTally tally;
  EXPECT_EQ(tally.listed(0, DigestKind::Md5, kMd5, kMd5Upper), Verdict::Matches);
  EXPECT_EQ(tally.listed(0, DigestKind::Sha256, kSha256, ""), Verdict::None);
  EXPECT_EQ(tally.digestKnown(0, DigestKind::Sha256, std::string(64, 'A')), Verdict::Matches);
  EXPECT_EQ(tally.listed(0, DigestKind::Sha256, std::string(64, 'b'), std::string(64, 'A')),
            Verdict::Differs);
  EXPECT_EQ(tally.text(), gbk(u8"校验：0 个相符，1 个不符，0 个缺失或无法读取"));
}

TEST(CheckTally, CountsEveryVerdictAndTheLinesNotUnderstood) {
  CheckTally tally;
  tally.listed(0, DigestKind::Md5, kMd5, kMd5Upper);             // matches
  tally.listed(1, DigestKind::Md5, kMd5, std::string(32, 'F'));  // differs
  tally.listed(2, DigestKind::Md5, kMd5, "");                    // missing
  EXPECT_EQ(tally.unread(2), Verdict::Unread);
  tally.listed(3, DigestKind::Md5, kMd5, gbk(u8"获取中..."));  // still to come
  EXPECT_EQ(tally.text(), gbk(u8"校验：1 个相符，1 个不符，1 个缺失或无法读取"));
  tally.malformed(2);
  tally.malformed(1);
  EXPECT_EQ(tally.text(), gbk(u8"校验：1 个相符，1 个不符，1 个缺失或无法读取，3 行无法识别"));
}

}  // namespace
}  // namespace vorlix
