#include "engine/checksum_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/unicode.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using Entries = std::vector<ChecksumEntry>;

// MD5, SHA-1 and SHA-256 of "" (lower case), and the SHA-256 of "abc" in upper case.
const std::string kMd5 = "d41d8cd98f00b204e9800998ecf8427e";
const std::string kSha1 = "da39a3ee5e6b4b0d3255bfef95601890afd80709";
const std::string kSha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
const std::string kSha256AbcUpper =
    "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
const std::string kSha256Abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

std::u16string utf16(const std::string& utf8) { return *utf8ToUtf16(utf8); }

// The ANSI code page is not asked for text that is UTF-8 or marked UTF-16.
class NoAnsi : public AnsiDecoder {
 public:
  std::u16string decode(std::string_view bytes) const override {
    ADD_FAILURE() << "decoded as ANSI: " << bytes;
    return {};
  }
};

class GbkAnsi : public AnsiDecoder {
 public:
  std::u16string decode(std::string_view bytes) const override {
    return test::gbkToUtf16(std::string(bytes));
  }
};

// Code page 1252's first half: each byte one unit.
class ByteAnsi : public AnsiDecoder {
 public:
  std::u16string decode(std::string_view bytes) const override {
    return std::u16string(bytes.begin(), bytes.end());
  }
};

std::optional<ChecksumList> read(const std::string& bytes, std::u16string_view fileName = u"SUMS") {
  return readChecksumList(bytes, fileName, NoAnsi());
}

TEST(ChecksumFileName, Table) {
  struct Case {
    std::u16string name;
    bool checksumFile;
  };
  const Case cases[] = {
      {u"x.iso.sha256", true},
      {u"X.ISO.SHA256", true},
      {u"a.md5", true},
      {u"a.Sha1", true},
      {u"a.md5sum", true},
      {u"a.sha1sum", true},
      {u"a.SHA256SUM", true},
      {u"SHA256SUMS", true},
      {u"sha1sums", true},
      {u"MD5SUMS.txt", true},
      {u"Sha256Sums.TXT", true},
      {u"C:\\dl\\SHA256SUMS", true},
      {u"d/x.md5", true},
      {u"a.sha512", false},
      {u"a.sha256.txt", false},
      {u"a.md5.bak", false},
      {u"SHA256SUMS.gpg", false},
      {u"MY_SHA256SUMS", false},
      {u"SHA256SUMS.txt.asc", false},
      {u"md5", false},
      {u"sha256", false},
      {u"", false},
      {u"C:\\SHA256SUMS\\x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isChecksumFileName(c.name), c.checksumFile)
        << std::string(c.name.begin(), c.name.end());
  }
}

struct LineCase {
  const char* what;
  std::string line;
  std::optional<ChecksumEntry> entry;  // nullopt: the line is malformed
};

// Each line is read between two good ones, so that a malformed line shows in the count and a
// line that swallows its neighbours shows in the entries.
TEST(ChecksumList, LineForms) {
  const std::string md5Upper = "D41D8CD98F00B204E9800998ECF8427E";
  const LineCase cases[] = {
      {"GNU text mode", kSha256 + "  a.iso", ChecksumEntry{DigestKind::Sha256, kSha256, u"a.iso"}},
      {"GNU binary mode", kSha256 + " *a.iso",
       ChecksumEntry{DigestKind::Sha256, kSha256, u"a.iso"}},
      {"one space (md5 -r)", kMd5 + " a.iso", ChecksumEntry{DigestKind::Md5, kMd5, u"a.iso"}},
      {"a tab", kMd5 + "\ta.iso", ChecksumEntry{DigestKind::Md5, kMd5, u"a.iso"}},
      {"SHA-1 by length", kSha1 + "  a", ChecksumEntry{DigestKind::Sha1, kSha1, u"a"}},
      {"upper case stored lower", md5Upper + "  a", ChecksumEntry{DigestKind::Md5, kMd5, u"a"}},
      {"CR LF", kMd5 + "  a\r", ChecksumEntry{DigestKind::Md5, kMd5, u"a"}},
      {"CR CR LF", kMd5 + "  a\r\r", ChecksumEntry{DigestKind::Md5, kMd5, u"a"}},
      {"leading blanks", " \t" + kMd5 + "  a", ChecksumEntry{DigestKind::Md5, kMd5, u"a"}},
      {"name's own spaces", kMd5 + "   a b ", ChecksumEntry{DigestKind::Md5, kMd5, u" a b "}},
      {"name starting with a star", kMd5 + "  *a", ChecksumEntry{DigestKind::Md5, kMd5, u"*a"}},
      {"binary mode and a star", kMd5 + " **a", ChecksumEntry{DigestKind::Md5, kMd5, u"*a"}},
      {"path with both separators", kMd5 + "  ./d\\e/f",
       ChecksumEntry{DigestKind::Md5, kMd5, u"./d\\e/f"}},
      {"backslash without the escape mark", kMd5 + "  a\\nb",
       ChecksumEntry{DigestKind::Md5, kMd5, u"a\\nb"}},
      {"name after a hash mark", kMd5 + "  #a", ChecksumEntry{DigestKind::Md5, kMd5, u"#a"}},
      {"UTF-8 name", kMd5 + u8"  下载/文件.iso",
       ChecksumEntry{DigestKind::Md5, kMd5, u"下载/文件.iso"}},
      {"name beyond the BMP", kMd5 + u8"  \U0001F600.txt",
       ChecksumEntry{DigestKind::Md5, kMd5, u"\U0001F600.txt"}},
      // GNU's escaped form.
      {"escaped backslash", "\\" + kMd5 + "  a\\\\b",
       ChecksumEntry{DigestKind::Md5, kMd5, u"a\\b"}},
      {"escaped LF and CR", "\\" + kMd5 + "  a\\nb\\r",
       ChecksumEntry{DigestKind::Md5, kMd5, u"a\nb\r"}},
      {"escape mark, nothing escaped", "\\" + kMd5 + " *a",
       ChecksumEntry{DigestKind::Md5, kMd5, u"a"}},
      {"unknown escape", "\\" + kMd5 + "  a\\tb", std::nullopt},
      {"lone backslash last", "\\" + kMd5 + "  a\\", std::nullopt},
      {"escape mark on a bare digest", "\\" + kMd5, std::nullopt},
      {"space after the escape mark", "\\ " + kMd5 + "  a", std::nullopt},
      // BSD tags.
      {"BSD MD5", "MD5 (a.iso) = " + kMd5, ChecksumEntry{DigestKind::Md5, kMd5, u"a.iso"}},
      {"BSD SHA1", "SHA1 (a) = " + kSha1, ChecksumEntry{DigestKind::Sha1, kSha1, u"a"}},
      {"BSD SHA256, upper-case hex", "SHA256 (a b) = " + kSha256AbcUpper,
       ChecksumEntry{DigestKind::Sha256, kSha256Abc, u"a b"}},
      {"BSD name holding ') = '", "SHA256 (x) = y) = " + kSha256,
       ChecksumEntry{DigestKind::Sha256, kSha256, u"x) = y"}},
      {"BSD escaped", "\\SHA256 (a\\\\b\\nc) = " + kSha256,
       ChecksumEntry{DigestKind::Sha256, kSha256, u"a\\b\nc"}},
      {"BSD with CR LF", "MD5 (a) = " + kMd5 + "\r", ChecksumEntry{DigestKind::Md5, kMd5, u"a"}},
      {"BSD tag and length differ", "MD5 (a) = " + kSha256, std::nullopt},
      {"BSD SHA1 with an MD5", "SHA1 (a) = " + kMd5, std::nullopt},
      {"BSD digest too long", "SHA256 (a) = " + kSha256 + "0", std::nullopt},
      {"BSD empty name", "MD5 () = " + kMd5, std::nullopt},
      {"BSD lower-case tag", "md5 (a) = " + kMd5, std::nullopt},
      {"BSD unknown tag", "SHA512 (a) = " + kSha256, std::nullopt},
      {"BSD without ' = '", "MD5 (a)=" + kMd5, std::nullopt},
      // Neither.
      {"31 digits", kMd5.substr(1) + "  a", std::nullopt},
      {"33 digits", kMd5 + "0  a", std::nullopt},
      {"SHA-512 length", kSha256 + kSha256 + "  a", std::nullopt},
      {"no space after the digest", kMd5 + "a  b", std::nullopt},
      {"empty name after the mode", kMd5 + " *", std::nullopt},
      {"non-hex digit", "g" + kMd5.substr(1) + "  a", std::nullopt},
      {"name holding NUL", kMd5 + std::string("  a\0b", 5), std::nullopt},
      {"bare digest among others", kMd5, std::nullopt},
      {"bare digest and blanks among others", kMd5 + "  \t", std::nullopt},
      {"text", "Checksums for release 1.0:", std::nullopt},
  };
  const std::string before = kSha1 + "  before\n";
  const std::string after = "\n" + kSha1 + "  after\n";
  const ChecksumEntry first{DigestKind::Sha1, kSha1, u"before"};
  const ChecksumEntry last{DigestKind::Sha1, kSha1, u"after"};
  for (const LineCase& c : cases) {
    const std::optional<ChecksumList> list = read(before + c.line + after);
    ASSERT_TRUE(list) << c.what;
    Entries expected{first};
    if (c.entry) expected.push_back(*c.entry);
    expected.push_back(last);
    EXPECT_EQ(list->entries, expected) << c.what;
    EXPECT_EQ(list->malformed, c.entry ? 0u : 1u) << c.what;
  }
}

TEST(ChecksumList, SkipsBlankLinesAndComments) {
  const std::string text = "# SHA256 checksums\n\n  \t\r\n; made by hand\r\n  # indented\n" +
                           kSha256 + "  a\n#" + kSha256 + "  b\n;" + kSha256 + "  c";
  const std::optional<ChecksumList> list = read(text);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->entries, (Entries{{DigestKind::Sha256, kSha256, u"a"}}));
  EXPECT_EQ(list->malformed, 0u);
}

TEST(ChecksumList, MixedKindsInFileOrderWithRepeats) {
  const std::optional<ChecksumList> list =
      read(kSha256 + "  b\n" + kMd5 + "  a\n" + kSha1 + " *b\n" + kSha256 + "  b");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->entries, (Entries{{DigestKind::Sha256, kSha256, u"b"},
                                    {DigestKind::Md5, kMd5, u"a"},
                                    {DigestKind::Sha1, kSha1, u"b"},
                                    {DigestKind::Sha256, kSha256, u"b"}}));
}

// The bytes of a UTF-16 text, after a byte-order mark.
std::string utf16Bytes(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

TEST(ChecksumList, Encodings) {
  // Names of the GBK code page, so that the ANSI form can hold them too.
  const std::string utf8 = kSha256 + u8"  下载/文件.iso\r\n" + kMd5 + " *a b.txt\r\n";
  const Entries expected{{DigestKind::Sha256, kSha256, u"下载/文件.iso"},
                         {DigestKind::Md5, kMd5, u"a b.txt"}};
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"UTF-8", utf8},
      {"UTF-8 with a BOM", "\xEF\xBB\xBF" + utf8},
      {"UTF-16 LE with a BOM, as Windows PowerShell writes it", utf16Bytes(utf16(utf8), false)},
      {"UTF-16 BE with a BOM", utf16Bytes(utf16(utf8), true)},
  };
  for (const Case& c : cases) {
    const std::optional<ChecksumList> list = read(c.bytes);
    ASSERT_TRUE(list) << c.what;
    EXPECT_EQ(list->entries, expected) << c.what;
    EXPECT_EQ(list->malformed, 0u) << c.what;
  }
  const std::optional<ChecksumList> ansi = readChecksumList(test::gbk(utf8), u"SUMS", GbkAnsi());
  ASSERT_TRUE(ansi);
  EXPECT_EQ(ansi->entries, expected) << "GBK";

  // A UTF-16 name beyond the BMP, and no line end at the end.
  const std::optional<ChecksumList> pair = read(utf16Bytes(utf16(kMd5) + u"  \U0001F600", false));
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->entries, (Entries{{DigestKind::Md5, kMd5, u"\U0001F600"}}));
}

TEST(ChecksumList, BrokenUnitsMakeTheirLineMalformed) {
  const std::u16string good = utf16(kMd5) + u"  a\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t entries, malformed;
  };
  const Case cases[] = {
      {"UTF-8 BOM and a line that is not UTF-8",
       "\xEF\xBB\xBF" + kMd5 + "  a\n" + kMd5 + "  \xD6\xD0\n" + kMd5 + "  b\n", 2, 1},
      {"UTF-16 with an unpaired surrogate in a name",
       utf16Bytes(good + utf16(kMd5) + u"  b" + std::u16string(1, u'\xD800') + u"\r\n" + good,
                  false),
       2, 1},
      {"UTF-16 with a dangling last byte", utf16Bytes(good + good, false) + "x", 2, 1},
      {"UTF-16 whose last line has a dangling byte",
       utf16Bytes(good + utf16(kMd5) + u"  b", true) + "x", 1, 1},
  };
  for (const Case& c : cases) {
    const std::optional<ChecksumList> list = read(c.bytes);
    ASSERT_TRUE(list) << c.what;
    EXPECT_EQ(list->entries.size(), c.entries) << c.what;
    EXPECT_EQ(list->malformed, c.malformed) << c.what;
  }
}

TEST(ChecksumList, OrdinaryFiles) {
  const std::string cases[] = {
      "",
      "\n\r\n",
      "# only a comment\n",
      "hello\nworld\n",
      kMd5 + "\n" + kMd5 + "\n",  // bare digests in a file not named for one
      std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
      utf16Bytes(u"no entry here", false),
  };
  for (const std::string& bytes : cases) {
    EXPECT_FALSE(readChecksumList(bytes, u"SUMS", ByteAnsi())) << bytes;
  }
}

TEST(ChecksumList, SizeCap) {
  const std::string line = kMd5 + "  a\n";
  std::string bytes = line + "#" + std::string(kMaxChecksumFileBytes - line.size() - 1, 'x');
  ASSERT_EQ(bytes.size(), kMaxChecksumFileBytes);
  EXPECT_TRUE(read(bytes)) << "at the cap";
  bytes += 'x';
  EXPECT_FALSE(read(bytes)) << "one byte over";
}

TEST(ChecksumList, Sidecars) {
  struct Case {
    std::u16string fileName;
    std::string bytes;
    std::optional<ChecksumEntry> entry;  // nullopt: no entry at all
    std::size_t malformed;
  };
  const Case cases[] = {
      {u"x.iso.sha256", kSha256 + "\n", ChecksumEntry{DigestKind::Sha256, kSha256, u"x.iso"}, 0},
      {u"x.iso.sha256", kSha256AbcUpper + " \t\r\n",
       ChecksumEntry{DigestKind::Sha256, kSha256Abc, u"x.iso"}, 0},
      {u"X.ISO.MD5", "# from the download page\n\n" + kMd5,
       ChecksumEntry{DigestKind::Md5, kMd5, u"X.ISO"}, 0},
      {u"C:\\dl\\x.iso.sha1sum", kSha1, ChecksumEntry{DigestKind::Sha1, kSha1, u"x.iso"}, 0},
      // The length decides, whatever the extension says.
      {u"x.iso.sha256", kMd5, ChecksumEntry{DigestKind::Md5, kMd5, u"x.iso"}, 0},
      {u"x.iso.sha256", kSha256 + "  y.iso", ChecksumEntry{DigestKind::Sha256, kSha256, u"y.iso"},
       0},
      // A bare digest beside another line names nothing.
      {u"x.iso.sha256", kSha256 + "\n" + kSha256 + "  y.iso\n",
       ChecksumEntry{DigestKind::Sha256, kSha256, u"y.iso"}, 1},
      {u"x.iso.sha256", kSha256 + "\n" + kSha256 + "\n", std::nullopt, 0},
      {u"x.iso.sha256", kSha256 + "\nnot a digest\n", std::nullopt, 0},
      // No extension to take away, or nothing left without it.
      {u"SHA256SUMS", kSha256, std::nullopt, 0},
      {u"notes.txt", kSha256, std::nullopt, 0},
      {u".sha256", kSha256, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const std::string name(c.fileName.begin(), c.fileName.end());
    const std::optional<ChecksumList> list = read(c.bytes, c.fileName);
    ASSERT_EQ(list.has_value(), c.entry.has_value()) << name << ": " << c.bytes;
    if (!list) continue;
    EXPECT_EQ(list->entries, Entries{*c.entry}) << name << ": " << c.bytes;
    EXPECT_EQ(list->malformed, c.malformed) << name << ": " << c.bytes;
  }
}

}  // namespace
}  // namespace vorlix
