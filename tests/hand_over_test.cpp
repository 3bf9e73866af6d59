#include "app/hand_over.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vorlix::hand_over {
namespace {

using Paths = std::vector<std::u16string>;

// A block written unit by unit, so a case can hold what encode never makes.
std::vector<std::uint8_t> blockOf(const std::u16string& units) {
  std::vector<std::uint8_t> bytes(units.size() * sizeof(char16_t));
  if (!bytes.empty()) std::memcpy(bytes.data(), units.data(), bytes.size());
  return bytes;
}

std::optional<Paths> decodeBlock(const std::vector<std::uint8_t>& bytes,
                                 std::uintptr_t identifier = kIdentifier) {
  return decode(identifier, bytes.data(), bytes.size());
}

TEST(HandOver, TakesAWholeBlockAndRefusesAnyOtherAsAWhole) {
  using namespace std::string_literals;  // u"...\0..."s keeps the NULs
  struct Case {
    const char* what;
    std::u16string units;
    std::optional<Paths> paths;
    std::uintptr_t identifier = kIdentifier;
  };
  const Case cases[] = {
      {"two paths", u"C:\\a.txt\0D:\\b\0"s, Paths{u"C:\\a.txt", u"D:\\b"}},
      {"a surrogate pair", u"C:\\\U0001F600\0"s, Paths{u"C:\\\U0001F600"}},
      {"the same path twice", u"a\0a\0"s, Paths{u"a", u"a"}},
      {"another identifier", u"C:\\a.txt\0"s, std::nullopt, kIdentifier + 1},
      {"identifier 0", u"C:\\a.txt\0"s, std::nullopt, 0},
      {"no final NUL", u"C:\\a.txt\0D:\\b"s, std::nullopt},
      {"one path, no NUL", u"C:\\a.txt"s, std::nullopt},
      {"a lone high surrogate", u"C:\\a\xD83D\0D:\\b\0"s, std::nullopt},
      {"a high surrogate last", u"D:\\b\0\xD83D"s, std::nullopt},
      {"a lone low surrogate", u"C:\\\xDE00\0"s, std::nullopt},
      {"a pair the wrong way round", u"C:\\\xDE00\xD83D\0"s, std::nullopt},
      {"two high surrogates", u"C:\\\xD83D\xD83D\xDE00\0"s, std::nullopt},
      {"an empty path between", u"C:\\a\0\0D:\\b\0"s, std::nullopt},
      {"an empty path first", u"\0C:\\a\0"s, std::nullopt},
      {"a NUL alone", u"\0"s, std::nullopt},
      {"two NULs at the end", u"C:\\a\0\0"s, std::nullopt},
      {"nothing", u""s, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeBlock(blockOf(c.units), c.identifier), c.paths) << c.what;
  }
}

TEST(HandOver, RefusesASizeThatDoesNotFitBeforeReadingAByte) {
  std::vector<std::uint8_t> good = blockOf(std::u16string(u"C:\\a.txt\0", 9));
  ASSERT_TRUE(decodeBlock(good));
  EXPECT_FALSE(decode(kIdentifier, good.data(), good.size() - 1)) << "odd";
  EXPECT_FALSE(decode(kIdentifier, good.data(), 1)) << "odd";
  EXPECT_FALSE(decode(kIdentifier, good.data(), 0)) << "zero";
  EXPECT_FALSE(decode(kIdentifier, nullptr, 0)) << "no data";
  EXPECT_FALSE(decode(kIdentifier, nullptr, good.size())) << "no data";
  // Sizes far beyond the few bytes that are there: AddressSanitizer sees any read past them.
  EXPECT_FALSE(decode(kIdentifier, good.data(), kMaxBytes + 2)) << "too big";
  EXPECT_FALSE(decode(kIdentifier, good.data(), SIZE_MAX - 1)) << "too big";
  EXPECT_FALSE(decode(kIdentifier + 1, good.data(), SIZE_MAX)) << "another identifier";
  // At any address: the copy another process gets need not be aligned for char16_t.
  std::vector<std::uint8_t> shifted(good.size() + 1);
  std::memcpy(shifted.data() + 1, good.data(), good.size());
  EXPECT_EQ(decode(kIdentifier, shifted.data() + 1, good.size()), Paths{u"C:\\a.txt"});
}

TEST(HandOver, TakesUpToItsLimitsAndNoMore) {
  // kMaxBytes exactly: one path of all but the NUL.
  std::vector<std::uint8_t> largest(kMaxBytes, 0);
  for (std::size_t i = 0; i + 2 < largest.size(); i += 2) largest[i] = 'x';
  const std::optional<Paths> one = decodeBlock(largest);
  ASSERT_TRUE(one);
  ASSERT_EQ(one->size(), 1u);
  EXPECT_EQ(one->front().size(), kMaxBytes / 2 - 1);

  std::u16string most;
  for (std::size_t i = 0; i < kMaxPaths; ++i) most += std::u16string(u"a\0", 2);
  const std::optional<Paths> many = decodeBlock(blockOf(most));
  ASSERT_TRUE(many);
  EXPECT_EQ(many->size(), kMaxPaths);
  EXPECT_FALSE(decodeBlock(blockOf(most + std::u16string(u"b\0", 2)))) << "one path too many";
}

TEST(HandOver, EncodesEachPathWithItsNulAndDecodesToTheSamePaths) {
  EXPECT_EQ(encode({u"A", u"\U0001F600"}),
            (std::vector<std::uint8_t>{'A', 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}));
  EXPECT_TRUE(encode({}).empty());

  std::u16string deep = u"C:";
  while (deep.size() < 40000) deep += u"\\" + std::u16string(250, u'd');
  const Paths paths = {
      u"C:\\" + std::u16string(300, u'n') + u".txt",
      deep + u"\\f.bin",
      u"C:\\dir\\\U0001F600.txt",
      u"C:\\dir\\\xD55C\xAD6D\xC5B4.txt",             // 한국어.txt
      u"\\\\srv\\pub\\\x0639\x0631\x0628\x064A.txt",  // عربي.txt
      u"C:\\My Files\\name. ",
      u"\\\\?\\C:\\a\\..\\b",
      u"C:\\dir\\\U0001F600.txt",
  };
  const std::vector<std::uint8_t> block = encode(paths);
  EXPECT_EQ(decodeBlock(block), paths);
  EXPECT_FALSE(decodeBlock(block, kIdentifier ^ 1));
  // What decode refuses, encode still writes; the sender checks.
  EXPECT_FALSE(decodeBlock(encode({u"a", u""})));
  EXPECT_FALSE(decodeBlock(encode({u"a\xD800"})));
}

}  // namespace
}  // namespace vorlix::hand_over
