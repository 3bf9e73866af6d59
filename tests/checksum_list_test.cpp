#include "engine/checksum_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/unicode.h"
#include "support/ansi.h"
#include "support/gbk.h"

namespace vorlix {

void PrintTo(const ChecksumEntry& entry, std::ostream* out) {
  *out << "{kind " << static_cast<int>(entry.kind) << ", " << entry.digest << ", "
       << utf16ToUtf8(entry.name).value_or("<broken>") << "}";
}

namespace {

using Entries = std::vector<ChecksumEntry>;
using Lines = std::vector<std::size_t>;

// MD5, SHA-1 and SHA-256 of "" (lower case), and the SHA-256 of "abc" in upper case.
const std::string kMd5 = "d41d8cd98f00b204e9800998ecf8427e";
const std::string kSha1 = "da39a3ee5e6b4b0d3255bfef95601890afd80709";
const std::string kSha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
const std::string kSha256AbcUpper =
    "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
const std::string kSha256Abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// Lower-case hex digits of any length, different for each seed; the reader checks no digest.
std::string hex(std::size_t digits, unsigned seed) {
  std::string text;
  for (std::size_t i = 0; i < digits; ++i)
    text += "0123456789abcdef"[(i * 7 + seed * 5 + i / 3) % 16];
  return text;
}
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 0x20 : c);
  return text;
}
const std::string k224 = hex(56, 1), k384 = hex(96, 2), k512 = hex(128, 3), kB2 = hex(128, 4);

std::u16string utf16(const std::string& utf8) { return *utf8ToUtf16(utf8); }

using test::NoAnsi;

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
  return readChecksumFile(bytes, fileName, NoAnsi());
}

// A whole file, what it holds and which of its lines are malformed.
struct FileCase {
  const char* what;
  std::u16string fileName;
  std::string bytes;
  Entries entries;
  Lines malformed;
};

void expectRead(const FileCase& c, const AnsiDecoder& ansi = NoAnsi()) {
  SCOPED_TRACE(c.what);
  const std::optional<ChecksumList> list = readChecksumFile(c.bytes, c.fileName, ansi);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->entries, c.entries);
  EXPECT_EQ(list->malformedLines, c.malformed);
  EXPECT_EQ(list->malformed, c.malformed.size());
}

// The bytes of a UTF-16 text, after a byte-order mark unless told otherwise.
std::string utf16Bytes(const std::u16string& text, bool bigEndian, bool marked = true) {
  std::string bytes = !marked ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

const std::string kSignature =
    "-----BEGIN PGP SIGNATURE-----\n"
    "\n"
    "iQIzBAEBCAAdFiEEbOgu8XJwVpBtfCkCmd7FBy29SvIFAmWmAAQACgkQmd7FBy29\n"
    "SvJ3sg//WkP1m0r4DvQ8e2c9L1aD0cU7Xb4mQk2jvT5fH8eR6nYpZ0xW3sA9qK1d\n"
    "=Zx9Q\n"
    "-----END PGP SIGNATURE-----\n";

// The list clear-signed, as gpg --clearsign writes it: lines that start with '-' escaped.
std::string clearSigned(const std::string& text) {
  std::string signed_ = "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n";
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    if (text[at] == '-') signed_ += "- ";
    signed_ += text.substr(at, end + 1 - at);
    at = end + 1;
  }
  return signed_ + kSignature;
}

TEST(ChecksumList, WhatIsAList) {
  enum class Is { Ordinary, NoEntries, AList };
  struct Case {
    std::u16string fileName;
    std::string bytes;
    Is is;
  };
  const std::string entry = kSha256 + "  a.iso\n";
  const Case cases[] = {
      {u"SHA256SUMS", entry, Is::AList},
      {u"checksum.c", entry, Is::AList},
      {u"SHA256SUMS", "# nothing here\n\n", Is::NoEntries},
      {u"x.iso.sha256", "", Is::NoEntries},
      {u"SHA256SUMS", "hello\nworld\n", Is::NoEntries},
      {u"SHA256SUMS", clearSigned(""), Is::NoEntries},
      {u"x.sha512", clearSigned("not a digest\n"), Is::NoEntries},
      // A name that merely mentions checksums needs an entry line.
      {u"checksum.c", "int checksum(void);\n", Is::Ordinary},
      {u"checksum.c", "", Is::Ordinary},
      {u"SHA256SUMS.gpg", std::string("\x89\x02\x33\x04\x00\x01\x08\x00", 8), Is::Ordinary},
      // A name that says nothing of checksums, whatever it holds.
      {u"notes.txt", entry, Is::Ordinary},
      {u"summary.docx", entry, Is::Ordinary},
      {u"sum.c", entry, Is::Ordinary},
      // A detached signature beside the list it signs, armour only.
      {u"SHA256SUMS.asc", kSignature, Is::Ordinary},
      {u"x.iso.sha256.asc", "\n" + kSignature + "\n", Is::Ordinary},
      {u"SHA256SUMS.asc", kSignature + "stray\n", Is::NoEntries},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*utf16ToUtf8(c.fileName) + ": " + c.bytes);
    const std::optional<ChecksumList> file = readChecksumFile(c.bytes, c.fileName, ByteAnsi());
    EXPECT_EQ(file.has_value(), c.is != Is::Ordinary);
    if (file) {
      EXPECT_EQ(file->entries.empty(), c.is == Is::NoEntries);
    }
    // The batch reads a list with no entries as an ordinary file.
    EXPECT_EQ(readChecksumList(c.bytes, c.fileName, ByteAnsi()).has_value(), c.is == Is::AList);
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
  const auto md5 = [&](std::u16string name) {
    return ChecksumEntry{DigestKind::Md5, kMd5, std::move(name)};
  };
  const auto sha256 = [&](std::u16string name) {
    return ChecksumEntry{DigestKind::Sha256, kSha256, std::move(name)};
  };
  const LineCase cases[] = {
      {"GNU text mode", kSha256 + "  a.iso", sha256(u"a.iso")},
      {"GNU binary mode", kSha256 + " *a.iso", sha256(u"a.iso")},
      {"one space (md5 -r)", kMd5 + " a.iso", md5(u"a.iso")},
      {"a tab", kMd5 + "\ta.iso", md5(u"a.iso")},
      {"SHA-1 by length", kSha1 + "  a", ChecksumEntry{DigestKind::Sha1, kSha1, u"a"}},
      {"upper case stored lower", md5Upper + "  a", md5(u"a")},
      {"CR LF", kMd5 + "  a\r", md5(u"a")},
      {"CR CR LF loses one CR", kMd5 + "  a\r\r", md5(u"a\r")},
      {"leading blanks", " \t" + kMd5 + "  a", md5(u"a")},
      {"name's own spaces", kMd5 + "   a b ", md5(u" a b ")},
      {"name starting with a star", kMd5 + "  *a", md5(u"*a")},
      {"binary mode and a star", kMd5 + " **a", md5(u"*a")},
      {"path with both separators", kMd5 + "  ./d\\e/f", md5(u"./d\\e/f")},
      {"backslash without the escape mark", kMd5 + "  a\\nb", md5(u"a\\nb")},
      {"name after a hash mark", kMd5 + "  #a", md5(u"#a")},
      {"name with a colon and groups", kMd5 + "  a: 12 34", md5(u"a: 12 34")},
      {"UTF-8 name", kMd5 + u8"  下载/文件.iso", md5(u"下载/文件.iso")},
      {"name beyond the BMP", kMd5 + u8"  \U0001F600.txt", md5(u"\U0001F600.txt")},
      // GNU's escaped form.
      {"escaped backslash", "\\" + kMd5 + "  a\\\\b", md5(u"a\\b")},
      {"escaped LF and CR", "\\" + kMd5 + "  a\\nb\\r", md5(u"a\nb\r")},
      {"escape mark, nothing escaped", "\\" + kMd5 + " *a", md5(u"a")},
      {"unknown escape", "\\" + kMd5 + "  a\\tb", std::nullopt},
      {"lone backslash last", "\\" + kMd5 + "  a\\", std::nullopt},
      {"escape mark on a bare digest", "\\" + kMd5, std::nullopt},
      {"space after the escape mark", "\\ " + kMd5 + "  a", std::nullopt},
      // BSD tags, with the spacing GNU takes.
      {"BSD MD5", "MD5 (a.iso) = " + kMd5, md5(u"a.iso")},
      {"BSD SHA1", "SHA1 (a) = " + kSha1, ChecksumEntry{DigestKind::Sha1, kSha1, u"a"}},
      {"BSD SHA256, upper-case hex", "SHA256 (a b) = " + kSha256AbcUpper,
       ChecksumEntry{DigestKind::Sha256, kSha256Abc, u"a b"}},
      {"BSD name holding ') = '", "SHA256 (x) = y) = " + kSha256, sha256(u"x) = y")},
      {"BSD name holding parentheses", "SHA256 ((a)(b)) = " + kSha256, sha256(u"(a)(b)")},
      {"BSD escaped", "\\SHA256 (a\\\\b\\nc) = " + kSha256, sha256(u"a\\b\nc")},
      {"BSD with CR LF", "MD5 (a) = " + kMd5 + "\r", md5(u"a")},
      {"BSD ')= d'", "SHA256 (f)= " + kSha256, sha256(u"f")},
      {"BSD ') =d'", "SHA256 (f) =" + kSha256, sha256(u"f")},
      {"BSD ')=d'", "SHA256 (f)=" + kSha256, sha256(u"f")},
      {"BSD with a tab around '='", "SHA256 (f)\t=\t" + kSha256, sha256(u"f")},
      {"no space before '('", "SHA256(f)= " + kSha256, sha256(u"f")},
      {"two spaces before '('", "SHA256  (f) = " + kSha256, std::nullopt},
      {"BSD tag and length differ", "MD5 (a) = " + kSha256, std::nullopt},
      {"BSD SHA1 with an MD5", "SHA1 (a) = " + kMd5, std::nullopt},
      {"BSD digest too long", "SHA256 (a) = " + kSha256 + "0", std::nullopt},
      {"BSD blank after the digest", "SHA256 (a) = " + kSha256 + " ", std::nullopt},
      {"BSD empty name", "MD5 () = " + kMd5, std::nullopt},
      {"BSD lower-case tag", "md5 (a) = " + kMd5, std::nullopt},
      {"BSD without '='", "MD5 (a) " + kMd5, std::nullopt},
      {"BSD without ')'", "MD5 (a = " + kMd5, std::nullopt},
      // openssl dgst.
      {"openssl MD5", "MD5(a.iso)= " + kMd5, md5(u"a.iso")},
      {"openssl SHA1", "SHA1(a)= " + kSha1, ChecksumEntry{DigestKind::Sha1, kSha1, u"a"}},
      {"openssl 3 SHA2-256", "SHA2-256(C:/dl/a.iso)= " + kSha256, sha256(u"C:/dl/a.iso")},
      {"openssl SHA256, space before '='", "SHA256(a) = " + kSha256, sha256(u"a")},
      // Neither.
      {"31 digits", kMd5.substr(1) + "  a", std::nullopt},
      {"33 digits", kMd5 + "0  a", std::nullopt},
      {"no space after the digest", kMd5 + "a  b", std::nullopt},
      {"empty name after the mode", kMd5 + " *", std::nullopt},
      {"non-hex digit", "g" + kMd5.substr(1) + "  a", std::nullopt},
      {"name holding NUL", kMd5 + std::string("  a\0b", 5), std::nullopt},
      {"bare digest among others", kMd5, std::nullopt},
      {"bare digest and blanks among others", kMd5 + "  \t", std::nullopt},
      {"text", "Checksums for release 1.0:", std::nullopt},
      {"text with a colon", "Note: see the release page", std::nullopt},
  };
  const std::string before = kSha1 + "  before\n";
  const std::string after = "\n" + kSha1 + "  after\n";
  const ChecksumEntry first{DigestKind::Sha1, kSha1, u"before"};
  const ChecksumEntry last{DigestKind::Sha1, kSha1, u"after"};
  for (const LineCase& c : cases) {
    Entries expected{first};
    if (c.entry) expected.push_back(*c.entry);
    expected.push_back(last);
    expectRead({c.what, u"SUMS", before + c.line + after, expected, c.entry ? Lines{} : Lines{2}});
  }
}

TEST(ChecksumList, KindsByLengthTagAndName) {
  struct Case {
    std::u16string fileName;
    std::string line;
    std::optional<DigestKind> kind;  // nullopt: the line is malformed
    std::string digest;
  };
  const Case cases[] = {
      {u"SHA512SUMS", k512 + "  a", DigestKind::Sha512, k512},
      {u"SHA512SUMS", upper(k512) + " *a", DigestKind::Sha512, k512},
      {u"b2sums.txt", kB2 + "  a", DigestKind::Blake2b, kB2},
      {u"a.iso.b2", kB2 + "  a", DigestKind::Blake2b, kB2},
      {u"SUMS", k384 + "  a", DigestKind::Sha384, k384},
      {u"SUMS", k224 + "  a", DigestKind::Sha224, k224},
      // A tag says the kind, whatever the name says.
      {u"SHA512SUMS", "BLAKE2b (a) = " + kB2, DigestKind::Blake2b, kB2},
      {u"SUMS", "BLAKE2b-512 (a) = " + kB2, DigestKind::Blake2b, kB2},
      {u"b2sums.txt", "SHA512 (a) = " + k512, DigestKind::Sha512, k512},
      {u"SUMS", "SHA224 (a) = " + k224, DigestKind::Sha224, k224},
      {u"SUMS", "SHA384 (a) = " + k384, DigestKind::Sha384, k384},
      {u"SUMS", "SHA512(a)= " + k512, DigestKind::Sha512, k512},
      {u"SUMS", "SHA2-512(a)= " + k512, DigestKind::Sha512, k512},
      {u"SUMS", "BLAKE2b512(a)= " + kB2, DigestKind::Blake2b, kB2},
      {u"SUMS", "BLAKE2B-512(a)= " + kB2, DigestKind::Blake2b, kB2},
      // A length that fits no kind, or not the tag's.
      {u"SUMS", hex(48, 5) + "  a", std::nullopt, ""},
      {u"SUMS", hex(256, 5) + "  a", std::nullopt, ""},
      {u"SUMS", "SHA384 (a) = " + k512, std::nullopt, ""},
      {u"SUMS", "BLAKE2b (a) = " + kSha256, std::nullopt, ""},
      {u"SUMS", "SHA512 (a) = " + kSha256, std::nullopt, ""},
      // Kinds the program does not make are never guessed at.
      {u"SUMS", "SM3 (a) = " + kSha256, std::nullopt, ""},
      {u"SUMS", "SM3(a)= " + kSha256, std::nullopt, ""},
      {u"SUMS", "BLAKE2b-256 (a) = " + kSha256, std::nullopt, ""},
      {u"SUMS", "SHA3-256(a)= " + kSha256, std::nullopt, ""},
      {u"SUMS", "SHA512-256(a)= " + kSha256, std::nullopt, ""},
      {u"SUMS", "RIPEMD160(a)= " + kSha1, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const std::string what = *utf16ToUtf8(c.fileName) + ": " + c.line;
    if (c.kind) {
      expectRead({what.c_str(), c.fileName, c.line + "\n", Entries{{*c.kind, c.digest, u"a"}}, {}});
    } else {
      expectRead({what.c_str(),
                  c.fileName,
                  kMd5 + "  b\n" + c.line + "\n",
                  Entries{{DigestKind::Md5, kMd5, u"b"}},
                  {2}});
    }
  }
}

TEST(ChecksumList, ClearSignedLists) {
  const std::string body = kSha256 + "  a.iso\n" + kMd5 + "  b.iso\n";
  const Entries both{{DigestKind::Sha256, kSha256, u"a.iso"}, {DigestKind::Md5, kMd5, u"b.iso"}};
  const std::string crlf = [&] {
    std::string text;
    for (const char c : clearSigned(body))
      text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return text;
  }();
  const FileCase cases[] = {
      {"as gpg --clearsign writes it", u"SHA256SUMS", clearSigned(body), both, {}},
      {"with CR LF", u"SHA256SUMS", crlf, both, {}},
      {"armour lines ending in blanks, several Hash headers",
       u"SHA256SUMS",
       "-----BEGIN PGP SIGNED MESSAGE----- \nHash: SHA256\nHash: SHA512\n\n" + body +
           "-----BEGIN PGP SIGNATURE-----  \nVersion: GnuPG v2\n\nabc\n-----END PGP "
           "SIGNATURE-----\t\n",
       both,
       {}},
      // An escaped armour line in the text is the text's, and does not end it.
      {"dash-escaped armour in the text",
       u"SHA256SUMS",
       clearSigned(kSha256 + "  a.iso\n-----BEGIN PGP SIGNATURE-----\n" + kMd5 + "  b.iso\n"),
       both,
       {5}},
      {"text around the signed message is read too",
       u"SHA256SUMS",
       kMd5 + "  before\n" + clearSigned(body) + "not an entry\n",
       Entries{{DigestKind::Md5, kMd5, u"before"}, both[0], both[1]},
       {13}},
      {"a signature that never ends",
       u"SHA256SUMS",
       body + "-----BEGIN PGP SIGNATURE-----\nabc\n" + kMd5 + "  c\n",
       both,
       {}},
  };
  for (const FileCase& c : cases) expectRead(c);
}

// gpg --print-md groups of 2 digits for MD5, 4 for SHA-1, 8 for the others.
std::string grouped(const std::string& digest, std::size_t size) {
  std::string text;
  for (std::size_t at = 0; at < digest.size(); at += size) {
    if (at > 0) text += ' ';
    text += upper(digest.substr(at, size));
  }
  return text;
}

TEST(ChecksumList, GpgPrintMd) {
  const std::string g512 = grouped(k512, 8);
  const std::string name = "apache-ant-1.10.14-bin.zip";
  const std::string indent(name.size() + 2, ' ');
  const FileCase cases[] = {
      {"SHA-512 wrapped onto indented lines",
       u"apache-ant-1.10.14-bin.zip.sha512",
       name + ": " + g512.substr(0, 44) + "\n" + indent + g512.substr(45, 44) + "\n" + indent +
           g512.substr(90) + "\n",
       Entries{{DigestKind::Sha512, k512, u"apache-ant-1.10.14-bin.zip"}},
       {}},
      {"MD5 in groups of 2, wider between the halves",
       u"x.zip.md5",
       "x.zip: D4 1D 8C D9 8F 00 B2 04  E9 80 09 98 EC F8 42 7E\n",
       Entries{{DigestKind::Md5, kMd5, u"x.zip"}},
       {}},
      {"SHA-1 in groups of 4, CR LF",
       u"x.zip.sha1",
       "x.zip: " + grouped(kSha1, 4) + "\r\n",
       Entries{{DigestKind::Sha1, kSha1, u"x.zip"}},
       {}},
      {"SHA-256 after a long name that ends its line",
       u"SUMS",
       "a rather long name.tar.gz:\n    " + grouped(kSha256, 8) + "\n",
       Entries{{DigestKind::Sha256, kSha256, u"a rather long name.tar.gz"}},
       {}},
      {"one group, name with a colon",
       u"SUMS",
       "C:/dl/x: y.iso: " + upper(kSha256) + "\n",
       Entries{{DigestKind::Sha256, kSha256, u"C:/dl/x: y.iso"}},
       {}},
      {"--print-mds names each kind",
       u"SUMS",
       "x.iso:    MD5 = " + grouped(kMd5, 2) + "\nx.iso:   SHA1 = " + grouped(kSha1, 4) +
           "\nx.iso: RMD160 = " + grouped(kSha1, 4) + "\nx.iso: SHA256 = " + grouped(kSha256, 8) +
           "\n",
       Entries{{DigestKind::Md5, kMd5, u"x.iso"},
               {DigestKind::Sha1, kSha1, u"x.iso"},
               {DigestKind::Sha256, kSha256, u"x.iso"}},
       {3}},
      // The traps: groups that are not one digest.
      {"a continuation that is not indented is no part of it",
       u"SUMS",
       "x: " + g512.substr(0, 89) + "\n" + g512.substr(90) + "\n" + kMd5 + "  y\n",
       Entries{{DigestKind::Md5, kMd5, u"y"}},
       {1, 2}},
      {"groups of two sizes",
       u"SUMS",
       "x: " + upper(kMd5.substr(0, 8)) + " " + grouped(kMd5.substr(8), 4) + "\n",
       Entries{},
       {1}},
      {"groups of 16", u"SUMS", "x: " + grouped(kSha256, 16) + "\n", Entries{}, {1}},
      {"wrapped groups that are too many",
       u"SUMS",
       "x: " + grouped(kSha256, 8) + "\n   " + upper(kSha256.substr(0, 8)) + "\n",
       Entries{},
       {1}},
      {"an indented GNU line after a head is its own",
       u"SUMS",
       "Release 1.0:\n  " + kMd5 + "  a.iso\n",
       Entries{{DigestKind::Md5, kMd5, u"a.iso"}},
       {1}},
  };
  for (const FileCase& c : cases) expectRead(c);
}

TEST(ChecksumList, CertUtilOutput) {
  const std::string done = "CertUtil: -hashfile command completed successfully.\r\n";
  const std::string spaced = [] {
    std::string text;
    for (std::size_t at = 0; at < kSha1.size(); at += 2) text += kSha1.substr(at, 2) + " ";
    return text;
  }();
  const FileCase cases[] = {
      {"Windows 10: the digest whole",
       u"x.iso.sha256",
       "SHA256 hash of C:\\Users\\me\\Downloads\\x.iso:\r\n" + kSha256 + "\r\n" + done,
       Entries{{DigestKind::Sha256, kSha256, u"C:\\Users\\me\\Downloads\\x.iso"}},
       {}},
      {"Windows 7: spaces between the bytes",
       u"x.iso.sha1",
       "SHA1 hash of file x.iso:\r\n" + spaced + "\r\n" + done,
       Entries{{DigestKind::Sha1, kSha1, u"x.iso"}},
       {}},
      {"in Chinese",
       u"x.iso.md5",
       u8"MD5 的 D:\\下载\\x.iso 哈希:\r\n" + upper(kMd5) + "\r\n" +
           u8"CertUtil: -hashfile 命令成功完成。\r\n",
       Entries{{DigestKind::Md5, kMd5, u"D:\\下载\\x.iso"}},
       {}},
      {"the kind as typed, two files in one",
       u"hashes.txt.sha256",
       "sha256 hash of a.iso:\n" + kSha256 + "\n" + done + "SHA512 hash of b.iso:\n" + k512 + "\n" +
           done,
       Entries{{DigestKind::Sha256, kSha256, u"a.iso"}, {DigestKind::Sha512, k512, u"b.iso"}},
       {}},
      {"a kind the program does not make",
       u"SUMS",
       "MD2 hash of x.iso:\n" + kMd5 + "\n" + done,
       Entries{},
       {1}},
      {"a digest of another kind's length",
       u"SUMS",
       "SHA256 hash of x.iso:\n" + kSha1 + "\n" + done,
       Entries{},
       {1}},
      {"a failure: no digest after the head",
       u"SUMS",
       "SHA256 hash of x.iso:\nCertUtil: -hashfile command FAILED: 0x80070002\n" + kMd5 + "  y\n",
       Entries{{DigestKind::Md5, kMd5, u"y"}},
       {1}},
      {"bytes with two spaces between them",
       u"SUMS",
       "SHA1 hash of x.iso:\n" + kSha1.substr(0, 2) + "  " + kSha1.substr(2) + "\n",
       Entries{},
       {1, 2}},
  };
  for (const FileCase& c : cases) expectRead(c);
}

// Get-FileHash's table: each column as wide as its longest cell.
std::string powerShellRow(const std::string& algorithm, const std::string& hash,
                          const std::string& path) {
  std::string row = algorithm + std::string(16 - algorithm.size(), ' ') + hash;
  return row + std::string(16 + 71 - row.size(), ' ') + path + "\r\n";
}

TEST(ChecksumList, GetFileHashOutput) {
  const std::string head = "\r\n" + powerShellRow("Algorithm", "Hash", "Path") +
                           powerShellRow("---------", "----", "----");
  const std::string table = head + powerShellRow("SHA256", upper(kSha256), "C:\\dl\\a b.iso") +
                            powerShellRow("MD5", upper(kMd5), "C:\\dl\\x.iso") + "\r\n\r\n";
  const Entries tableEntries{{DigestKind::Sha256, kSha256, u"C:\\dl\\a b.iso"},
                             {DigestKind::Md5, kMd5, u"C:\\dl\\x.iso"}};
  const std::string list =
      "\r\nAlgorithm : SHA512\r\nHash      : " + upper(k512.substr(0, 68)) + "\r\n            " +
      upper(k512.substr(68)) +
      "\r\nPath      : C:\\dl\\a.iso\r\n\r\nAlgorithm : SHA256\r\nHash      : " + upper(kSha256) +
      "\r\nPath      : C:\\dl\\b.iso\r\n\r\n\r\n";
  const FileCase cases[] = {
      {"a table, as Out-File writes it",
       u"hashes.sha256",
       utf16Bytes(utf16(table), false),
       tableEntries,
       {}},
      {"a list, its long hash wrapped",
       u"hashes.sha256",
       utf16Bytes(utf16(list), false),
       Entries{{DigestKind::Sha512, k512, u"C:\\dl\\a.iso"},
               {DigestKind::Sha256, kSha256, u"C:\\dl\\b.iso"}},
       {}},
      {"as PowerShell 7 writes it, in UTF-8", u"hashes.sha256", table, tableEntries, {}},
      {"a path cut short, an algorithm the program does not make",
       u"SUMS",
       head + powerShellRow("SHA256", upper(kSha256), "C:\\dl\\a very long na...") +
           powerShellRow("MACTripleDES", upper(kMd5.substr(0, 16)), "C:\\dl\\x.iso") +
           powerShellRow("SHA1", upper(kSha1), "C:\\dl\\ok.iso"),
       Entries{{DigestKind::Sha1, kSha1, u"C:\\dl\\ok.iso"}},
       {4, 5}},
      {"a path wrapped by -Wrap",
       u"SUMS",
       head + powerShellRow("SHA256", upper(kSha256), "C:\\downloads\\a-long-fold") +
           std::string(87, ' ') + "er\\x.iso\r\n",
       Entries{{DigestKind::Sha256, kSha256, u"C:\\downloads\\a-long-folder\\x.iso"}},
       {}},
      {"a record without its path",
       u"SUMS",
       "Algorithm : SHA256\nHash      : " + upper(kSha256) + "\n\n" + kMd5 + "  y\n",
       Entries{{DigestKind::Md5, kMd5, u"y"}},
       {1}},
      {"a header without its underline",
       u"SUMS",
       "Algorithm Hash Path\n" + kMd5 + "  y\n",
       Entries{{DigestKind::Md5, kMd5, u"y"}},
       {1}},
      {"clear-signed: the underline dash-escaped", u"SUMS", clearSigned(table), tableEntries, {}},
  };
  for (const FileCase& c : cases) expectRead(c);
}

// A row of 7z h's table: the digest, the size in 13 columns, two spaces, the name.
std::string sevenZipRow(const std::string& digest, const std::string& size,
                        const std::string& name) {
  return digest + std::string(65 - digest.size() + 13 - size.size(), ' ') + size + "  " + name +
         "\r\n";
}

TEST(ChecksumList, SevenZipTables) {
  const std::string dashes(64, '-');
  const std::string underline =
      dashes + " " + std::string(13, '-') + "  " + std::string(12, '-') + "\r\n";
  const std::string head = "SHA256" + std::string(58 + 1 + 9, ' ') + "Size  Name\r\n" + underline;
  const std::string a = hex(64, 7), b = hex(64, 8), c = hex(64, 9);
  const std::string rows = sevenZipRow(upper(a), "4096", "setup.exe") +
                           sevenZipRow(upper(b), "512", "2024 report.pdf") +
                           sevenZipRow(upper(c), "12", "123") + sevenZipRow("", "", "docs") +
                           sevenZipRow(upper(c), "12", "docs\\  two  spaces ");
  const std::string totals =
      underline + sevenZipRow(upper(a), "4632", "").substr(0, 78) +
      "\r\n\r\nFiles: 4\r\nSize: 4632\r\n\r\nSHA256 for data:              " + upper(b) +
      "\r\nSHA256 for data and names:    " + upper(c) + "\r\n\r\nEverything is Ok\r\n";
  const Entries entries{{DigestKind::Sha256, a, u"setup.exe"},
                        {DigestKind::Sha256, b, u"2024 report.pdf"},
                        {DigestKind::Sha256, c, u"123"},
                        {DigestKind::Sha256, c, u"docs\\  two  spaces "}};
  const std::string banner =
      "\r\n7-Zip 23.01 (x64) : Copyright (c) 1999-2023 Igor Pavlov : 2023-06-20\r\n\r\n"
      "Scanning the drive:\r\n1 folder, 4 files, 4632 bytes (5 KiB)\r\n\r\n";
  const std::string crc = "CRC32" + std::string(4 + 9, ' ') + "Size  Name\r\n" +
                          std::string(8, '-') + " " + std::string(13, '-') + "  " +
                          std::string(12, '-') + "\r\n" + "CDF68C0E" + std::string(5 + 4, ' ') +
                          "40158  History.txt\r\n";
  const std::string two = "CRC32    SHA256" + std::string(58 + 9, ' ') + "Size  Name\r\n" +
                          std::string(8, '-') + " " + underline + "CDF68C0E " +
                          sevenZipRow(a, "4096", "setup.exe");
  const FileCase cases[] = {
      {"7-Zip's whole output saved", u"setup.sha256", banner + head + rows + totals, entries, {}},
      {"the table alone, with its totals", u"SUMS", head + rows + totals, entries, {}},
      {"a kind the program does not make", u"SUMS", crc, Entries{}, {3}},
      {"a kind it does not make beside one it does",
       u"SUMS",
       two,
       Entries{{DigestKind::Sha256, a, u"setup.exe"}},
       {}},
      {"rows that do not fit the columns",
       u"SUMS",
       head + upper(a) + " 4096 setup.exe\r\n" + sevenZipRow(upper(a), "4k", "x") +
           sevenZipRow(upper(a.substr(1)), "1", "y") + sevenZipRow(upper(a), "1", ""),
       Entries{},
       {3, 4, 5, 6}},
      {"a header without its underline",
       u"SUMS",
       "SHA256 Size Name\r\n" + kMd5 + "  y\r\n",
       Entries{{DigestKind::Md5, kMd5, u"y"}},
       {1}},
      {"clear-signed: both underlines dash-escaped",
       u"SUMS",
       clearSigned(head + rows + totals),
       entries,
       {}},
  };
  for (const FileCase& c : cases) expectRead(c);
}

TEST(ChecksumList, GentooDigests) {
  const std::string name = "stage3-amd64-openrc-20240107T170309Z.tar.xz";
  const FileCase cases[] = {
      {"a header says which kind the lines below it hold",
       utf16(name + ".DIGESTS"),
       clearSigned("# BLAKE2B HASH\n" + kB2 + "  " + name + "\n# SHA512 HASH\n" + k512 + "  " +
                   name + "\n# BLAKE2B HASH\n" + kB2 + "  " + name + ".CONTENTS.gz\n"),
       Entries{{DigestKind::Blake2b, kB2, utf16(name)},
               {DigestKind::Sha512, k512, utf16(name)},
               {DigestKind::Blake2b, kB2, utf16(name + ".CONTENTS.gz")}},
       {}},
      {"a kind it does not make, or a length not of the header's kind",
       u"x.DIGESTS",
       "# MD5 HASH\n" + kMd5 + "  a\n# WHIRLPOOL HASH\n" + k512 + "  a\n# SHA512 HASH\n" + kSha256 +
           "  a\nSHA256 (a) = " + kSha256 + "\n#  SHA1  HASH \n" + kSha1 + "  a\n",
       Entries{{DigestKind::Md5, kMd5, u"a"},
               {DigestKind::Sha256, kSha256, u"a"},
               {DigestKind::Sha1, kSha1, u"a"}},
       {4, 6}},
  };
  for (const FileCase& c : cases) expectRead(c);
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

TEST(ChecksumList, SkipsBlankLinesAndComments) {
  const std::string text = "# SHA256 checksums\n\n  \t\r\n; made by hand\r\n  # indented\n" +
                           kSha256 + "  a\n#" + kSha256 + "  b\n;" + kSha256 + "  c";
  expectRead({"comments", u"SUMS", text, Entries{{DigestKind::Sha256, kSha256, u"a"}}, {}});
}

TEST(ChecksumList, Encodings) {
  // Names of the GBK code page, so that the ANSI form can hold them too.
  const std::string utf8 = kSha256 + u8"  下载/文件.iso\r\n" + kMd5 + " *a b.txt\r\n";
  const Entries expected{{DigestKind::Sha256, kSha256, u"下载/文件.iso"},
                         {DigestKind::Md5, kMd5, u"a b.txt"}};
  const FileCase cases[] = {
      {"UTF-8", u"SUMS", utf8, expected, {}},
      {"UTF-8 with a BOM", u"SUMS", "\xEF\xBB\xBF" + utf8, expected, {}},
      {"UTF-16 LE with a BOM, as Windows PowerShell writes it",
       u"SUMS",
       utf16Bytes(utf16(utf8), false),
       expected,
       {}},
      {"UTF-16 BE with a BOM", u"SUMS", utf16Bytes(utf16(utf8), true), expected, {}},
      {"UTF-16 LE without a BOM", u"SUMS", utf16Bytes(utf16(utf8), false, false), expected, {}},
      {"UTF-16 BE without a BOM", u"SUMS", utf16Bytes(utf16(utf8), true, false), expected, {}},
      {"UTF-16 without a BOM, mostly Chinese",
       u"SUMS",
       utf16Bytes(utf16(kMd5 + u8"  中文中文中文中文中文中文中文中文中文.txt\n"), false, false),
       Entries{{DigestKind::Md5, kMd5, u"中文中文中文中文中文中文中文中文中文.txt"}},
       {}},
      {"UTF-16 with a name beyond the BMP and no line end",
       u"SUMS",
       utf16Bytes(utf16(kMd5) + u"  \U0001F600", false),
       Entries{{DigestKind::Md5, kMd5, u"\U0001F600"}},
       {}},
  };
  for (const FileCase& c : cases) expectRead(c);
  expectRead({"the code page", u"SUMS", test::gbk(utf8), expected, {}}, GbkAnsi());
  // Each line on its own: one line in the code page leaves the UTF-8 names as they are.
  expectRead({"UTF-8 and the code page line by line",
              u"SUMS",
              kMd5 + u8"  中文.txt\n" + test::gbk(kSha1 + u8"  下载.iso\n") + kMd5 + u8"  €.txt\n",
              Entries{{DigestKind::Md5, kMd5, u"中文.txt"},
                      {DigestKind::Sha1, kSha1, u"下载.iso"},
                      {DigestKind::Md5, kMd5, u"€.txt"}},
              {}},
             GbkAnsi());
}

TEST(ChecksumList, BrokenUnitsMakeTheirLineMalformed) {
  const std::u16string good = utf16(kMd5) + u"  a\r\n";
  const Entries two{{DigestKind::Md5, kMd5, u"a"}, {DigestKind::Md5, kMd5, u"a"}};
  const FileCase cases[] = {
      {"UTF-8 BOM and a line that is not UTF-8",
       u"SUMS",
       "\xEF\xBB\xBF" + kMd5 + "  a\n" + kMd5 + "  \xD6\xD0\n" + kMd5 + "  a\n",
       two,
       {2}},
      {"UTF-16 with an unpaired surrogate in a name",
       u"SUMS",
       utf16Bytes(good + utf16(kMd5) + u"  b" + std::u16string(1, u'\xD800') + u"\r\n" + good,
                  false),
       two,
       {2}},
      {"UTF-16 with a dangling last byte", u"SUMS", utf16Bytes(good + good, false) + "x", two, {3}},
      {"UTF-16 whose last line has a dangling byte",
       u"SUMS",
       utf16Bytes(good + utf16(kMd5) + u"  b", true) + "x",
       Entries{{DigestKind::Md5, kMd5, u"a"}},
       {2}},
  };
  for (const FileCase& c : cases) expectRead(c);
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
    Lines malformed;
  };
  const Case cases[] = {
      {u"x.iso.sha256", kSha256 + "\n", ChecksumEntry{DigestKind::Sha256, kSha256, u"x.iso"}, {}},
      {u"x.iso.sha256",
       kSha256AbcUpper + " \t\r\n",
       ChecksumEntry{DigestKind::Sha256, kSha256Abc, u"x.iso"},
       {}},
      {u"X.ISO.MD5",
       "# from the download page\n\n" + kMd5,
       ChecksumEntry{DigestKind::Md5, kMd5, u"X.ISO"},
       {}},
      {u"C:\\dl\\x.iso.sha1sum", kSha1, ChecksumEntry{DigestKind::Sha1, kSha1, u"x.iso"}, {}},
      {u"x.zip.sha256.txt", kSha256, ChecksumEntry{DigestKind::Sha256, kSha256, u"x.zip"}, {}},
      {u"x.iso.sha512", k512, ChecksumEntry{DigestKind::Sha512, k512, u"x.iso"}, {}},
      {u"x.iso.b2", kB2, ChecksumEntry{DigestKind::Blake2b, kB2, u"x.iso"}, {}},
      {u"x.iso.sha256.asc",
       clearSigned(kSha256 + "\n"),
       ChecksumEntry{DigestKind::Sha256, kSha256, u"x.iso"},
       {}},
      // The length decides, whatever the extension says.
      {u"x.iso.sha256", kMd5, ChecksumEntry{DigestKind::Md5, kMd5, u"x.iso"}, {}},
      {u"x.iso.sha256",
       kSha256 + "  y.iso",
       ChecksumEntry{DigestKind::Sha256, kSha256, u"y.iso"},
       {}},
      // A bare digest beside another line names nothing.
      {u"x.iso.sha256",
       kSha256 + "\n" + kSha256 + "  y.iso\n",
       ChecksumEntry{DigestKind::Sha256, kSha256, u"y.iso"},
       {1}},
      {u"x.iso.sha256", kSha256 + "\n" + kSha256 + "\n", std::nullopt, {1, 2}},
      {u"x.iso.sha256", "not a digest\n" + kSha256 + "\n", std::nullopt, {1, 2}},
      // No extension to take away, or nothing left without it.
      {u"SHA256SUMS", kSha256, std::nullopt, {1}},
      {u"x.iso.sum", kSha256, std::nullopt, {1}},
      {u".sha256", kSha256, std::nullopt, {1}},
  };
  for (const Case& c : cases) {
    const std::string name = *utf16ToUtf8(c.fileName);
    expectRead(
        {name.c_str(), c.fileName, c.bytes, c.entry ? Entries{*c.entry} : Entries{}, c.malformed});
  }
}

// As publishers ship them, with contents of our own.
TEST(ChecksumList, PublishersFiles) {
  const std::string node = "node-v20.11.0";
  const std::string fedora = "Fedora-Workstation-Live-x86_64-40-1.14.iso";
  const std::string freebsd = "FreeBSD-14.0-RELEASE-amd64";
  const std::string arch = "archlinux-2024.01.01-x86_64";
  const std::string debian = "debian-12.4.0-amd64";
  const FileCase cases[] = {
      {"Node.js SHASUMS256.txt, clear-signed",
       u"SHASUMS256.txt.asc",
       clearSigned(hex(64, 11) + "  " + node + "-darwin-arm64.tar.gz\n" + hex(64, 12) + "  " +
                   node + "-win-x64.zip\n" + hex(64, 13) + "  win-x64/node.exe\n"),
       Entries{{DigestKind::Sha256, hex(64, 11), utf16(node + "-darwin-arm64.tar.gz")},
               {DigestKind::Sha256, hex(64, 12), utf16(node + "-win-x64.zip")},
               {DigestKind::Sha256, hex(64, 13), u"win-x64/node.exe"}},
       {}},
      {"Fedora CHECKSUM, clear-signed BSD tags",
       u"Fedora-Workstation-40-1.14-x86_64-CHECKSUM",
       clearSigned("# " + fedora + ": 2295853056 bytes\nSHA256 (" + fedora + ") = " + hex(64, 14) +
                   "\n"),
       Entries{{DigestKind::Sha256, hex(64, 14), utf16(fedora)}},
       {}},
      {"FreeBSD CHECKSUM.SHA512",
       utf16("CHECKSUM.SHA512-" + freebsd),
       "SHA512 (" + freebsd + "-bootonly.iso) = " + hex(128, 15) + "\nSHA512 (" + freebsd +
           "-disc1.iso) = " + hex(128, 16) + "\n",
       Entries{{DigestKind::Sha512, hex(128, 15), utf16(freebsd + "-bootonly.iso")},
               {DigestKind::Sha512, hex(128, 16), utf16(freebsd + "-disc1.iso")}},
       {}},
      {"Arch b2sums.txt",
       u"b2sums.txt",
       hex(128, 17) + "  " + arch + ".iso\n" + hex(128, 18) + "  " + arch + ".tar.zst\n",
       Entries{{DigestKind::Blake2b, hex(128, 17), utf16(arch + ".iso")},
               {DigestKind::Blake2b, hex(128, 18), utf16(arch + ".tar.zst")}},
       {}},
      {"Debian SHA512SUMS",
       u"SHA512SUMS",
       hex(128, 19) + "  " + debian + "-netinst.iso\n" + hex(128, 20) + "  " + debian +
           "-DVD-1.iso\n",
       Entries{{DigestKind::Sha512, hex(128, 19), utf16(debian + "-netinst.iso")},
               {DigestKind::Sha512, hex(128, 20), utf16(debian + "-DVD-1.iso")}},
       {}},
      {"Linux Mint sha256sum.txt, binary mode",
       u"sha256sum.txt",
       hex(64, 21) + " *linuxmint-21.3-cinnamon-64bit.iso\n",
       Entries{{DigestKind::Sha256, hex(64, 21), u"linuxmint-21.3-cinnamon-64bit.iso"}},
       {}},
      {"a release tool's checksums.txt",
       u"vorlix_1.2.0_checksums.txt",
       hex(64, 22) + "  vorlix_1.2.0_windows_amd64.zip\n",
       Entries{{DigestKind::Sha256, hex(64, 22), u"vorlix_1.2.0_windows_amd64.zip"}},
       {}},
  };
  for (const FileCase& c : cases) expectRead(c);
}

}  // namespace
}  // namespace vorlix
