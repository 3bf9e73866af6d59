#include "app/clipboard_digests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/texts.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;
using Digests = std::vector<std::string>;

// MD5 and SHA-1 of "" and of "a".
const std::u16string kMd5Empty = u"d41d8cd98f00b204e9800998ecf8427e";
const std::u16string kMd5A = u"0cc175b9c0f1b83a5ac5f06a0e3a66b1";
const std::u16string kSha1Empty = u"da39a3ee5e6b4b0d3255bfef95601890afd80709";
const std::u16string kSha1A = u"86f7e437faa5a7fce15d1ddcb9eaeaea377667b8";
const std::string kMd5EmptyUpper = "D41D8CD98F00B204E9800998ECF8427E";
const std::string kMd5AUpper = "0CC175B9C0F1B83A5AC5F06A0E3A66B1";
const std::string kSha1EmptyUpper = "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709";
const std::string kSha1AUpper = "86F7E437FAA5A7FCE15D1DDCB9EAEAEA377667B8";
const std::u16string kSha256Empty =
    u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
const std::string kSha256EmptyUpper =
    "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855";

const std::u16string kSha512Empty =
    u"cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
    u"47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e";

std::u16string ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }
std::string upper(std::u16string_view text) {
  std::string out(text.begin(), text.end());
  for (char& c : out) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 0x20 : c);
  return out;
}
// The digest in groups of size digits with separator between them, upper case.
std::u16string grouped(std::u16string_view digest, std::size_t size,
                       std::u16string_view separator) {
  std::u16string text;
  for (std::size_t at = 0; at < digest.size(); at += size) {
    if (at > 0) text += separator;
    text += ascii(upper(digest.substr(at, size)));
  }
  return text;
}

struct ReadCase {
  const char* name;
  std::u16string text;
  Digests digests;  // upper case, in byte order
};

TEST(ReadClipboardDigests, Table) {
  const ReadCase cases[] = {
      {"bare, upper case", ascii(kMd5EmptyUpper), {kMd5EmptyUpper}},
      {"bare, lower case", kMd5Empty, {kMd5EmptyUpper}},
      {"bare, mixed case", u"D41d8Cd98f00B204e9800998ECF8427e", {kMd5EmptyUpper}},
      {"bare SHA-1 with a line end", kSha1Empty + u"\r\n", {kSha1EmptyUpper}},
      {"md5sum line", kMd5Empty + u"  empty.txt\n", {kMd5EmptyUpper}},
      {"md5sum binary line", kMd5A + u" *a.txt", {kMd5AUpper}},
      {"sha1sum list with a repeat",
       kSha1Empty + u"  empty.txt\r\n" + kSha1A + u"  a.txt\r\n" + kSha1Empty + u"  copy.txt\r\n",
       {kSha1AUpper, kSha1EmptyUpper}},
      {"MD5 and SHA-1 one space apart", kMd5A + u" " + kSha1A, {kMd5AUpper, kSha1AUpper}},
      {"punctuation around", u"md5=" + kMd5A + u"; (" + kSha1A + u")", {kMd5AUpper, kSha1AUpper}},
      {"after a file name with an underscore", u"a_" + kMd5A, {kMd5AUpper}},
      {"bare SHA-256", kSha256Empty, {kSha256EmptyUpper}},
      {"sha256sum list beside an md5sum line",
       kSha256Empty + u" *empty.iso\n" + kMd5A + u"  a.txt\n",
       {kMd5AUpper, kSha256EmptyUpper}},
      // A 32-digit run inside a longer one is no digest.
      {"63 hex digits", kSha256Empty.substr(1), {}},
      {"65 hex digits", kSha256Empty + u"0", {}},
      {"MD5 and SHA-1 glued", kMd5Empty + kSha1Empty, {}},
      {"SHA-256 and MD5 glued", kSha256Empty + kMd5Empty, {}},
      {"digit before", u"1" + kMd5Empty, {}},
      {"digit after", kMd5Empty + u"0", {}},
      {"letter before", u"x" + kMd5Empty, {}},
      {"letter after", kSha1Empty + u"g", {}},
      {"0x prefix", u"0x" + kMd5Empty, {}},
      {"upper-case letter before", u"MD5" + kMd5Empty, {}},
      // Only ASCII letters and digits join a run.
      {"Chinese text around",
       u"MD5值" + kMd5Empty + u"。SHA1：" + kSha1Empty + u"，请核对",
       {kMd5EmptyUpper, kSha1EmptyUpper}},
      {"two digests joined by a Chinese character",
       kMd5Empty + u"与" + kMd5A,
       {kMd5AUpper, kMd5EmptyUpper}},
      {"full-width digits around", u"１" + kMd5A + u"Ａ", {kMd5AUpper}},
      {"emoji after", kMd5A + u"\U0001F600", {kMd5AUpper}},
      {"31 hex digits", kMd5Empty.substr(1), {}},
      {"33 hex digits", kMd5Empty + u"a", {}},
      {"39 hex digits", kSha1Empty.substr(1), {}},
      {"41 hex digits", kSha1Empty + u"F", {}},
      {"31 hex digits then a space", kMd5Empty.substr(1) + u" x", {}},
      {"empty text", u"", {}},
      {"no hex digit", u"剪贴板里没有摘要", {}},
  };
  for (const ReadCase& c : cases) {
    const DigestSet digests = readClipboardDigests(c.text);
    EXPECT_EQ(digests.texts(), c.digests) << c.name;
    EXPECT_EQ(digests.size(), c.digests.size()) << c.name;
  }
}

// Digests as people copy them from pages, mails and consoles, over several runs of digits; and
// runs that must stay apart. Each run of a digest's length keeps its own reading.
TEST(ReadClipboardDigests, JoinedRuns) {
  const std::u16string h1 = kSha256Empty.substr(0, 32), h2 = kSha256Empty.substr(32);
  const std::u16string s1 = kSha512Empty.substr(0, 64), s2 = kSha512Empty.substr(64);
  const std::string sha256 = kSha256EmptyUpper, sha512 = upper(kSha512Empty);
  const std::string u1 = upper(h1), u2 = upper(h2);
  std::u16string gpg512 = u"x.iso: ";
  for (std::size_t at = 0; at < 128; at += 8) {
    gpg512 += ascii(upper(kSha512Empty.substr(at, 8)));
    gpg512 += at == 40 || at == 88 ? u"\n       " : u" ";
  }
  const ReadCase cases[] = {
      // A digest wrapped over lines.
      {"SHA-256 as 32 + 32 digits", h1 + u"\r\n" + h2 + u"\r\n", {u1, u2, sha256}},
      {"wrapped inside a sentence",
       u"SHA256: " + h1 + u"\n" + h2 + u"\nFile: x.iso",
       {u1, u2, sha256}},
      {"wrapped and indented", u"  " + h1 + u"\n  " + h2, {u1, u2, sha256}},
      {"SHA-512 as 64 + 64", s1 + u"\n" + s2, {upper(s1), upper(s2), sha512}},
      {"SHA-256 over four lines",
       kSha256Empty.substr(0, 16) + u"\n" + kSha256Empty.substr(16, 16) + u"\n" +
           kSha256Empty.substr(32, 16) + u"\n" + kSha256Empty.substr(48),
       {sha256}},
      {"SHA-1 as 20 + 20",
       kSha1Empty.substr(0, 20) + u"\n" + kSha1Empty.substr(20),
       {kSha1EmptyUpper}},
      // Bytes and groups.
      {"certutil, Windows 7",
       u"SHA1 hash of file x.iso:\r\n" + grouped(kSha1Empty, 2, u" ") +
           u"\r\nCertUtil: -hashfile command completed successfully.\r\n",
       {kSha1EmptyUpper}},
      {"certutil, Windows 10",
       u"SHA256 hash of x.iso:\r\n" + kSha256Empty +
           u"\r\nCertUtil: -hashfile command completed successfully.\r\n",
       {sha256}},
      {"BitConverter", grouped(kMd5Empty, 2, u"-"), {kMd5EmptyUpper}},
      {"gpg MD5, wider between the halves",
       u"x: " + grouped(kMd5Empty.substr(0, 16), 2, u" ") + u"  " +
           grouped(kMd5Empty.substr(16), 2, u" "),
       {kMd5EmptyUpper}},
      {"gpg SHA-1", u"x.iso: " + grouped(kSha1Empty, 4, u" "), {kSha1EmptyUpper}},
      {"gpg SHA-512 wrapped onto indented lines", gpg512, {sha512}},
      // Runs that must stay apart.
      {"md5sum lines", kMd5Empty + u"  a\n" + kMd5A + u"  b\n", {kMd5AUpper, kMd5EmptyUpper}},
      {"three bare MD5s: 96 digits",
       kMd5Empty + u"\n" + kMd5A + u"\n" + h1,
       {kMd5AUpper, u1, kMd5EmptyUpper}},
      {"a blank line between", h1 + u"\n\n" + h2, {u1, u2}},
      {"text after the first", h1 + u" x\n" + h2, {u1, u2}},
      {"a letter after the second", h1 + u"\n" + h2 + u"x", {u1}},
      {"63 digits over two lines", h1 + u"\n" + h2.substr(1), {u1}},
      {"two digests one space apart", kMd5Empty + u" " + kMd5A, {kMd5AUpper, kMd5EmptyUpper}},
      {"bytes over lines not indented: each line its own",
       grouped(h1, 2, u" ") + u"\n" + grouped(h2, 2, u" "),
       {u1, u2}},
      {"groups of two sizes",
       grouped(kMd5Empty.substr(0, 8), 4, u" ") + u" " + grouped(kMd5Empty.substr(8), 8, u" "),
       {}},
      {"bytes with '-' and ' ' mixed",
       grouped(kMd5Empty.substr(0, 16), 2, u"-") + u" " + grouped(kMd5Empty.substr(16), 2, u"-"),
       {}},
      {"groups of 4 in lower case (a hex dump)",
       u"00000000: 636f 7274 6578 2d62 6173 682d 7468 726f  cortex-bash-thro",
       {}},
      {"words that are hex", u"dead beef cafe babe face feed deaf fade", {}},
      {"one group more than a digest", grouped(kMd5Empty, 2, u" ") + u" 00", {}},
      {"a letter after the last group", grouped(kMd5Empty, 2, u" ") + u"x", {}},
  };
  for (const ReadCase& c : cases) {
    std::vector<std::string> expected = c.digests, read = readClipboardDigests(c.text).texts();
    std::sort(expected.begin(), expected.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, expected) << c.name;
  }
}

// count distinct digests, each followed by separator: MD5 and SHA-1 by turns, or MD5 alone.
std::u16string digestList(int count, const char* separator, bool md5Only = false) {
  std::string list;
  char line[64];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, md5Only || i % 2 == 0 ? "%032x%s" : "%040x%s", i, separator);
    list += line;
  }
  return ascii(list);
}

const char kFileName[] = "  f.bin\r\n";

TEST(ReadClipboardDigests, TextCap) {
  const size_t cap = DigestLimits().maxTextUnits;
  std::u16string text = kMd5Empty + std::u16string(cap - 2 * kMd5Empty.size(), u' ') + kMd5A;
  ASSERT_EQ(text.size(), cap);
  EXPECT_EQ(readClipboardDigests(text).size(), 2u) << "exactly at the cap";
  text += u" ";
  EXPECT_TRUE(readClipboardDigests(text).empty()) << "one unit over the cap";
}

TEST(ReadClipboardDigests, DigestCap) {
  // A checksum list of 100,000 lines is read whole...
  std::u16string list = digestList(100000, kFileName);
  EXPECT_EQ(readClipboardDigests(list).size(), 100000u) << "exactly at the cap";
  list += kMd5A;
  EXPECT_TRUE(readClipboardDigests(list).empty()) << "one over the cap";

  // Repeats count towards the cap: it bounds the work, not the set.
  DigestLimits limits;
  limits.maxDigests = 2;
  EXPECT_EQ(readClipboardDigests(kMd5A + u" " + kMd5A, limits).size(), 1u);
  EXPECT_TRUE(readClipboardDigests(kMd5A + u" " + kMd5A + u" " + kMd5A, limits).empty());
}

TEST(DigestPaneText, Table) {
  struct Case {
    size_t digests, rows;
    std::string text;
  };
  const Case cases[] = {
      {0, 0, ""},
      {0, 3, ""},
      {1, 0, gbk(u8"剪贴板中的摘要与列表中的文件都不相符")},
      {1, 1, gbk(u8"剪贴板中的摘要与 1 个文件相符")},
      {2, 12345, gbk(u8"剪贴板中的摘要与 12345 个文件相符")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(digestPaneText(c.digests, c.rows), c.text) << c.digests << " " << c.rows;
  }
}

}  // namespace
}  // namespace vorlix
