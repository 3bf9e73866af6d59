#include "base/unicode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vorlix {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::optional<std::u16string> text;  // nullopt: not strict UTF-8
};

TEST(Unicode, StrictUtf8) {
  const Utf8Case cases[] = {
      {"empty", "", u""},
      {"ASCII with NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"two bytes", "\xC3\xA9", u"\u00E9"},
      {"three bytes", "\xE4\xB8\xAD", u"\u4E2D"},
      {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"edges", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF", u"\u007F\u0080\u07FF\u0800\uFFFF"},
      {"U+D7FF and U+E000 beside the surrogates", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000"},
      {"U+10000 and U+10FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", u"\U00010000\U0010FFFF"},
      {"overlong NUL", "\xC0\x80", std::nullopt},
      {"overlong C1", "\xC1\xBF", std::nullopt},
      {"overlong three bytes", "\xE0\x9F\xBF", std::nullopt},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", std::nullopt},
      {"high surrogate", "\xED\xA0\x80", std::nullopt},
      {"low surrogate", "\xED\xBF\xBF", std::nullopt},
      {"surrogate pair as CESU-8", "\xED\xA0\xBD\xED\xB8\x80", std::nullopt},
      {"above U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
      {"F5 lead", "\xF5\x80\x80\x80", std::nullopt},
      {"FF byte", "a\xFF", std::nullopt},
      {"lone continuation", "\x80", std::nullopt},
      {"truncated at the end", "a\xE4\xB8", std::nullopt},
      {"lead before ASCII",
       "\xC3"
       "A",
       std::nullopt},
      {"lead before a lead", "\xE4\xE4\xB8\xAD", std::nullopt},
      {"GBK bytes", "\xD6\xD0\xCE\xC4", std::nullopt},
      // Runs of eight ASCII bytes are taken at once.
      {"long ASCII run, then a character", "0123456789abcdef\xE4\xB8\xAD",
       u"0123456789abcdef\u4E2D"},
      {"long ASCII run, then a broken byte", "0123456789abcdef\x80", std::nullopt},
      {"broken byte among eight",
       "0123\xFF"
       "567",
       std::nullopt},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(isValidUtf8(c.bytes), c.text.has_value()) << c.name;
    EXPECT_EQ(utf8ToUtf16(c.bytes), c.text) << c.name;
    if (c.text) {
      EXPECT_EQ(utf16ToUtf8(*c.text), c.bytes) << c.name << ", back";
    }
  }
}

TEST(Unicode, UnpairedSurrogates) {
  struct Case {
    const char* name;
    std::u16string text;
    bool whole;
  };
  const char16_t high = 0xD83D, low = 0xDE00;
  const Case cases[] = {
      {"empty", u"", true},
      {"pair", {u'a', high, low, u'b'}, true},
      {"two pairs", {high, low, high, low}, true},
      {"high last", {u'a', high}, false},
      {"high before a letter", {high, u'a'}, false},
      {"two highs then a low", {high, high, low}, false},
      {"low alone", {u'a', low}, false},
      {"low before high", {low, high}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isWholeUtf16(c.text), c.whole) << c.name;
    EXPECT_EQ(utf16ToUtf8(c.text).has_value(), c.whole) << c.name;
  }
}

TEST(Unicode, Latin1BothWays) {
  std::string every;
  std::u16string text;
  for (int byte = 0; byte < 0x100; ++byte) {
    every += static_cast<char>(byte);
    text += static_cast<char16_t>(byte);
  }
  const Latin1CodePage latin1;
  EXPECT_EQ(latin1.decode(every), text);  // bytes above 0x7F are not sign-extended
  EXPECT_EQ(latin1.encode(text), every);
  EXPECT_EQ(latin1.encode(u"a\u0100\u4E2D\xFF"), "a??\xFF");
}

}  // namespace
}  // namespace vorlix
