#include "base/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlix {
namespace {

using Members = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string text;
  std::string separator;
  IsLeadByte isLead;
  Members members;
};

TEST(SplitText, Table) {
  const std::string crlf = "\r\n";
  const SplitCase cases[] = {
      {"empty text", "", crlf, gbkLeadByte, {}},
      {"empty separator", "a\r\nb", "", gbkLeadByte, {"a\r\nb"}},
      {"no separator", "abc", crlf, gbkLeadByte, {"abc"}},
      {"trailing separator adds nothing", "a\r\nb\r\n", crlf, gbkLeadByte, {"a", "b"}},
      {"two in a row", "a\r\n\r\nb", crlf, gbkLeadByte, {"a", "", "b"}},
      {"separator alone", "\r\n", crlf, gbkLeadByte, {""}},
      {"leading separator", "\r\na", crlf, gbkLeadByte, {"", "a"}},
      {"lone CR is no separator", "a\rb\nc", crlf, gbkLeadByte, {"a\rb\nc"}},
      {"rest after last separator", "a\r\nb", crlf, gbkLeadByte, {"a", "b"}},
      // 0x81 0x5C is one GBK character: its trail byte is not a backslash.
      {"trail byte 5C", "C:\\d\x81\\x\\f", "\\", gbkLeadByte, {"C:", "d\x81\\x", "f"}},
      {"trail byte 5C ends the text", "C:\\\x81\\", "\\", gbkLeadByte, {"C:", "\x81\\"}},
      {"lead byte as last byte", "a\\b\x81", "\\", gbkLeadByte, {"a", "b\x81"}},
      {"lead byte alone", "\x81", "\\", gbkLeadByte, {"\x81"}},
      // Code page 1252: 0xE9 is a whole character, so the backslash after it still splits.
      {"1252", "C:\\caf\xE9\\a.txt", "\\", singleByteLeadByte, {"C:", "caf\xE9", "a.txt"}},
      {"1252, 5C after 81", "C:\\d\x81\\x", "\\", singleByteLeadByte, {"C:", "d\x81", "x"}},
      {"GBK, 5C after E9", "C:\\caf\xE9\\a.txt", "\\", gbkLeadByte, {"C:", "caf\xE9\\a.txt"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(splitText(c.text, c.separator, c.isLead), c.members) << c.name;
  }
}

TEST(SplitText, LeadBytePredicates) {
  EXPECT_FALSE(gbkLeadByte(0x80));
  EXPECT_TRUE(gbkLeadByte(0x81));
  EXPECT_TRUE(gbkLeadByte(0xFE));
  EXPECT_FALSE(gbkLeadByte(0xFF));
  EXPECT_FALSE(gbkLeadByte('\\'));
  for (int b = 0; b < 256; ++b) EXPECT_FALSE(singleByteLeadByte(static_cast<unsigned char>(b)));
}

struct PathCase {
  std::string path;
  IsLeadByte isLead;
  std::string name;
  std::string directory;
};

TEST(PathText, FileNameAndDirectory) {
  const PathCase cases[] = {
      {"C:\\dir\\file.txt", gbkLeadByte, "file.txt", "C:\\dir"},
      {"file.txt", gbkLeadByte, "file.txt", "file.txt"},
      {"C:\\dir\\", gbkLeadByte, "dir", "C:\\dir"},
      {"C:\\dir\\\\", gbkLeadByte, "", "C:\\dir\\"},
      {"\\", gbkLeadByte, "", ""},
      {"C:\\Vorlix.exe", gbkLeadByte, "Vorlix.exe", "C:"},
      {"", gbkLeadByte, "", ""},
      // Last component ends in a double-byte character whose trail byte is 0x5C.
      {"C:\\d\\a\x95\\", gbkLeadByte, "a\x95\\", "C:\\d"},
      {"C:\\\x95\\\\b", gbkLeadByte, "b", "C:\\\x95\\"},
      {"C:\\caf\xE9\\a.txt", singleByteLeadByte, "a.txt", "C:\\caf\xE9"},
      {"C:\\d\x95\\x", singleByteLeadByte, "x", "C:\\d\x95"},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(fileNameOf(c.path, c.isLead), c.name) << c.path;
    EXPECT_EQ(directoryOf(c.path, c.isLead), c.directory) << c.path;
  }
}

TEST(UpperAscii, OnlyAsciiLetters) {
  EXPECT_EQ(upperAscii("d41d8cd98f00b204e9800998ecf8427e"), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(upperAscii("az AZ 09 {}`@"), "AZ AZ 09 {}`@");
  EXPECT_EQ(upperAscii("\xB1\xEDx"), "\xB1\xEDX");
  EXPECT_EQ(upperAscii(""), "");
}

TEST(HexText, TwoLowerDigitsPerByteInOrder) {
  const unsigned char bytes[] = {0x00, 0x0a, 0x10, 0xff, 0x5c};
  EXPECT_EQ(hexText(bytes, sizeof bytes), "000a10ff5c");
  EXPECT_EQ(hexText(bytes, 0), "");
  EXPECT_EQ(upperHexText(bytes, sizeof bytes), "000A10FF5C");
}

TEST(DigestText, ReadAsTheBytesItSpells) {
  const std::optional<Digest> md5 =
      digestOfHex(DigestKind::Md5, "D41D8CD98F00B204e9800998ecf8427e");
  ASSERT_TRUE(md5);
  EXPECT_EQ(md5->kind, DigestKind::Md5);
  EXPECT_EQ(hexText(md5->data(), md5->size()), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_FALSE(digestOfHex(DigestKind::Sha1, "d41d8cd98f00b204e9800998ecf8427e"));
  EXPECT_FALSE(digestOfHex(DigestKind::Md5, "d41d8cd98f00b204e9800998ecf8427g"));
}

// What the table's cells hold once a digest is in, against texts that only look like one.
TEST(DigestText, ItsKindsNumberOfHexDigitsInEitherCase) {
  struct Case {
    DigestKind kind;
    std::string text;
    bool digest;
  };
  const std::string md5 = "D41D8CD98F00B204E9800998ECF8427E";
  const Case cases[] = {
      {DigestKind::Md5, md5, true},
      {DigestKind::Md5, "d41d8cd98f00b204e9800998ecf8427e", true},
      {DigestKind::Md5, "d41d8cd98f00b204e9800998ECF8427E", true},
      {DigestKind::Sha1, std::string(40, 'a'), true},
      {DigestKind::Sha256, std::string(64, '0'), true},
      {DigestKind::Sha1, md5, false},           // another kind's length
      {DigestKind::Md5, md5 + "0", false},      // one digit too many
      {DigestKind::Md5, md5.substr(1), false},  // one too few
      {DigestKind::Md5, "G" + md5.substr(1), false},
      {DigestKind::Md5, std::string(32, ' '), false},
      {DigestKind::Md5, "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isDigestText(c.kind, c.text), c.digest) << c.text;
}

}  // namespace
}  // namespace vorlix
