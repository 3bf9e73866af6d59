#include "base/checksum_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/unicode.h"

namespace vorlix {
namespace {

std::string narrow(std::u16string_view text) { return utf16ToUtf8(text).value_or("<broken>"); }

TEST(ChecksumListName, Table) {
  struct Case {
    std::u16string name;
    ListName says;
  };
  const Case cases[] = {
      // Digest extensions, with sum or sums, .txt or .asc after them.
      {u"x.iso.sha256", ListName::OnlyList},
      {u"X.ISO.SHA256", ListName::OnlyList},
      {u"a.md5", ListName::OnlyList},
      {u"a.Sha1", ListName::OnlyList},
      {u"a.sha224", ListName::OnlyList},
      {u"a.sha384", ListName::OnlyList},
      {u"a.sha512", ListName::OnlyList},
      {u"a.b2", ListName::OnlyList},
      {u"a.md5sum", ListName::OnlyList},
      {u"a.SHA256SUM", ListName::OnlyList},
      {u"a.sha512sums", ListName::OnlyList},
      {u"x.zip.sha256.txt", ListName::OnlyList},
      {u"x.iso.sha512.asc", ListName::OnlyList},
      {u"C:\\dl\\x.iso.sha256", ListName::OnlyList},
      {u"d/x.md5", ListName::OnlyList},
      // .sum, .sums, .digests.
      {u"foo-1.0-sha256.sum", ListName::OnlyList},
      {u"release.sums", ListName::OnlyList},
      {u"stage3-amd64-20240101.tar.xz.DIGESTS", ListName::OnlyList},
      {u"stage3.tar.xz.digests.asc", ListName::OnlyList},
      // Names of the SHA256SUMS kind.
      {u"SHA256SUMS", ListName::OnlyList},
      {u"sha1sums", ListName::OnlyList},
      {u"MD5SUMS.txt", ListName::OnlyList},
      {u"SHASUMS256.txt", ListName::OnlyList},
      {u"SHASUMS256.txt.asc", ListName::OnlyList},
      {u"SHA256SUMS.asc", ListName::OnlyList},
      {u"b2sums.txt", ListName::OnlyList},
      {u"CHECKSUMS", ListName::OnlyList},
      {u"CHECKSUM", ListName::OnlyList},
      {u"checksums.txt", ListName::OnlyList},
      {u"md5sum.txt", ListName::OnlyList},
      {u"sha256sum.txt", ListName::OnlyList},
      // Names that mention checksums among other things.
      {u"Fedora-Workstation-40-1.14-x86_64-CHECKSUM", ListName::Mentions},
      {u"CHECKSUM.SHA256-FreeBSD-14.0-RELEASE-amd64", ListName::Mentions},
      {u"CHECKSUM.SHA512-FreeBSD-14.0-RELEASE-amd64.asc", ListName::Mentions},
      {u"vorlix_1.2.0_checksums.txt", ListName::Mentions},
      {u"checksum.c", ListName::Mentions},
      {u"checksums.py", ListName::Mentions},
      {u"SHA256SUMS.gpg", ListName::Mentions},  // a detached signature, beside the list
      {u"MY_SHA256SUMS", ListName::Mentions},
      // Nothing of checksums.
      {u"notes.txt", ListName::None},
      {u"summary.docx", ListName::None},
      {u"sum.c", ListName::None},
      {u"summary.txt", ListName::None},
      {u"md5sum", ListName::None},
      {u"a.sha256.bak", ListName::None},
      {u"a.sha3", ListName::None},
      {u"md5", ListName::None},
      {u"sha256", ListName::None},
      {u"", ListName::None},
      {u"C:\\SHA256SUMS\\x", ListName::None},
      {u"C:\\checksums\\notes.txt", ListName::None},
  };
  for (const Case& c : cases) EXPECT_EQ(listNameOf(c.name), c.says) << narrow(c.name);
}

TEST(ChecksumListName, SidecarSuffixAndBlake2b) {
  struct Case {
    std::u16string name;
    std::size_t suffix;
    bool blake2b;
  };
  const Case cases[] = {
      {u"x.iso.sha256", 7, false},
      {u"C:\\dl\\x.iso.SHA1SUM", 8, false},
      {u"x.zip.sha256.txt", 11, false},
      {u"x.iso.sha512.asc", 11, false},
      {u"x.iso.b2", 3, true},
      {u"x.tar.gz.sha512sums", 11, false},
      {u"SHA256SUMS", 0, false},
      {u"x.iso.sum", 0, false},
      {u"b2sums.txt", 0, true},
      {u"B2SUMS", 0, true},
      {u"BLAKE2SUMS", 0, true},
      {u"x-blake2b.txt", 0, true},
      {u"libb2-0.98.sha512", 7, false},  // "b2" inside a word says nothing
      {u"SHA512SUMS-ub22", 0, false},
      {u"C:\\b2\\SHA512SUMS", 0, false},  // a folder's name says nothing either
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sidecarSuffixLength(c.name), c.suffix) << narrow(c.name);
    EXPECT_EQ(namesBlake2b(c.name), c.blake2b) << narrow(c.name);
  }
}

TEST(DigestKindNames, ToolsNamesAndLengths) {
  struct Case {
    std::u16string name;
    std::optional<DigestKind> kind;
  };
  const Case cases[] = {
      {u"MD5", DigestKind::Md5},
      {u"SHA1", DigestKind::Sha1},
      {u"SHA224", DigestKind::Sha224},
      {u"SHA2-256", DigestKind::Sha256},
      {u"SHA384", DigestKind::Sha384},
      {u"SHA2-512", DigestKind::Sha512},
      {u"BLAKE2b", DigestKind::Blake2b},
      {u"BLAKE2b-512", DigestKind::Blake2b},
      {u"BLAKE2b512", DigestKind::Blake2b},
      {u"BLAKE2B-512", DigestKind::Blake2b},
      {u"BLAKE2B", DigestKind::Blake2b},
      {u"BLAKE2b-256", std::nullopt},
      {u"BLAKE2s", std::nullopt},
      {u"SM3", std::nullopt},
      {u"SHA3-256", std::nullopt},
      {u"SHA512-256", std::nullopt},
      {u"CRC32", std::nullopt},
      {u"RIPEMD160", std::nullopt},
      {u"sha256", std::nullopt},
      {u"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(kindNamed(c.name), c.kind) << narrow(c.name);
  EXPECT_EQ(kindNamedIgnoringCase(u"sha256"), DigestKind::Sha256);
  EXPECT_EQ(kindNamedIgnoringCase(u"Blake2B"), DigestKind::Blake2b);
  EXPECT_EQ(kindNamedIgnoringCase(u"md2"), std::nullopt);

  for (int k = 0; k < kDigestKindCount; ++k) {
    const auto kind = static_cast<DigestKind>(k);
    EXPECT_EQ(kindOfHexDigits(hexDigitsOf(kind), kind == DigestKind::Blake2b), kind);
    EXPECT_EQ(checksumFileExtension(kind)[0], u'.');
  }
  EXPECT_EQ(kindOfHexDigits(128, false), DigestKind::Sha512);
  for (const std::size_t digits : {0, 8, 16, 31, 33, 48, 65, 127, 129, 256})
    EXPECT_EQ(kindOfHexDigits(digits, false), std::nullopt) << digits;
}

TEST(NameEscapes, BothWays) {
  struct Case {
    std::string name, escaped;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"a\\b", "a\\\\b"},
      {"a\nb\r", "a\\nb\\r"},
      {"\\\\\n", "\\\\\\\\\\n"},
  };
  for (const Case& c : cases) {
    std::string bytes;
    appendEscaped(bytes, c.name);
    EXPECT_EQ(bytes, c.escaped);
    EXPECT_EQ(needsEscapes(c.name), c.name != c.escaped);
    std::u16string back;
    ASSERT_TRUE(undoEscapes(*utf8ToUtf16(c.escaped), back)) << c.escaped;
    EXPECT_EQ(back, *utf8ToUtf16(c.name));
  }
  std::u16string name;
  for (const std::u16string_view broken : {u"a\\tb", u"a\\", u"\\x"})
    EXPECT_FALSE(undoEscapes(broken, name)) << narrow(broken);
}

}  // namespace
}  // namespace vorlix
