#include "app/digest_set.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/texts.h"
#include "base/text.h"

namespace vorlix {
namespace {

const std::string kMd5Empty = "d41d8cd98f00b204e9800998ecf8427e";
const std::string kMd5A = "0cc175b9c0f1b83a5ac5f06a0e3a66b1";
const std::string kSha1Empty = "da39a3ee5e6b4b0d3255bfef95601890afd80709";
const std::string kSha1A = "86f7e437faa5a7fce15d1ddcb9eaeaea377667b8";
const std::string kSha256Empty = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
const std::string kSha512Empty =
    "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
    "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e";

std::u16string ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Cells match by their text, ignoring case, and rows ask by value: the same answers.
TEST(DigestSet, MatchesCellsIgnoringCaseAndHoldsTheirDigests) {
  DigestSet::Builder builder;
  for (const std::string& digest :
       {kMd5Empty, upperAscii(kSha1A), kSha256Empty, kSha512Empty, kMd5Empty})
    builder.add(ascii(digest));
  const DigestSet digests = std::move(builder).done();
  EXPECT_EQ(digests.size(), 4u) << "a repeat is kept once";
  struct Case {
    std::string cell;
    bool matches;
  };
  const Case cases[] = {
      {upperAscii(kMd5Empty), true},
      {kMd5Empty, true},
      {upperAscii(kSha1A), true},
      {"86f7e437faa5a7fce15d1ddcb9eaeaea377667B8", true},
      {upperAscii(kSha256Empty), true},
      {"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852B855", true},
      {upperAscii(kSha512Empty), true},
      {upperAscii(kSha512Empty).substr(0, 64), false},
      {upperAscii(kSha256Empty).substr(0, 40), false},  // a SHA-1-long cell that begins a SHA-256
      {upperAscii(kSha256Empty).substr(0, 63) + "4", false},
      {upperAscii(kMd5A), false},
      {upperAscii(kSha1Empty), false},
      {kInWork, false},
      {"", false},
      {upperAscii(kSha1A).substr(0, 32), false},  // an MD5-long cell that begins a SHA-1
      {upperAscii(kMd5Empty) + "00000000", false},
      {upperAscii(kMd5Empty) + std::string(8, '\0'), false},
      {upperAscii(kMd5Empty) + " ", false},
      {" " + upperAscii(kMd5Empty), false},
  };
  int asked = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(digests.matches(c.cell), c.matches) << c.cell;
    for (const DigestKind kind :
         {DigestKind::Md5, DigestKind::Sha1, DigestKind::Sha256, DigestKind::Sha512}) {
      if (const std::optional<Digest> digest = digestOfHex(kind, c.cell)) {
        EXPECT_EQ(digests.holds(*digest), c.matches) << c.cell;
        ++asked;
      }
    }
  }
  EXPECT_EQ(asked, 14);
  EXPECT_EQ(digests.texts(),
            (std::vector<std::string>{upperAscii(kSha1A), upperAscii(kSha512Empty),
                                      upperAscii(kMd5Empty), upperAscii(kSha256Empty)}));

  const DigestSet none;
  EXPECT_FALSE(none.matches(upperAscii(kMd5Empty)));
  EXPECT_FALSE(none.matches(""));
  EXPECT_FALSE(none.holds(*digestOfHex(DigestKind::Md5, kMd5Empty)));
}

}  // namespace
}  // namespace vorlix
