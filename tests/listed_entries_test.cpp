#include "engine/listed_entries.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/listed_files.h"
#include "support/ansi.h"

namespace vorlix {
namespace {

// The walk gets every placed entry back in the list's order, with its full path, across the
// blocks that hold them; a line refused, or a digest the reader should never have given, is
// counted with the list's malformed lines instead.
TEST(ListedEntries, GivesThePlacedEntriesBackInOrder) {
  ChecksumList list;
  list.malformed = 2;
  const DigestKind kinds[] = {DigestKind::Md5, DigestKind::Sha1, DigestKind::Sha256,
                              DigestKind::Sha512};
  const auto nameOf = [](int i) { return u"dir/\u4e2d" + std::u16string(i % 300, u'x'); };
  for (int i = 0; i < 5000; ++i) {
    const DigestKind kind = kinds[i % 4];
    std::string digest(hexDigitsOf(kind), "0123456789abcdef"[i % 16]);
    list.entries.push_back({kind, digest, nameOf(i)});
  }
  list.entries.push_back({DigestKind::Md5, "not hex", u"left out"});
  list.entries.push_back({DigestKind::Md5, std::string(32, 'a'), u"C:stream"});
  list.entries.push_back({DigestKind::Md5, std::string(32, 'A'), u"last"});
  ListedFiles placed = placeListedFiles(std::move(list), u"C:\\dl\\MD5SUMS");
  EXPECT_EQ(placed.malformed, 4u);
  ListedEntries& entries = placed.entries;
  ASSERT_EQ(entries.size(), 5001u);
  ListedEntries::Entry entry;
  for (int i = 0; i < 5000; ++i) {
    ASSERT_TRUE(entries.next(entry)) << i;
    ASSERT_EQ(entry.digest.kind, kinds[i % 4]) << i;
    ASSERT_EQ(entry.digest.bytes[entry.digest.size() - 1] & 0x0F, i % 16) << i;
    ASSERT_EQ(entry.path, u"C:\\dl\\dir\\\u4e2d" + std::u16string(i % 300, u'x')) << i;
  }
  ASSERT_TRUE(entries.next(entry));
  EXPECT_EQ(entry.path, u"C:\\dl\\last");
  EXPECT_EQ(entry.digest.bytes[0], 0xAA);
  EXPECT_FALSE(entries.next(entry));
}

// certutil and Get-FileHash write the full path a file had where the list was made: the walk gets
// the file of its name beside the list with it. Only those tools' full paths on a drive have one;
// a line still never names another machine.
TEST(ListedEntries, AToolsFullPathComesWithTheFileBesideTheList) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string path, beside;  // placed; none when the line is refused
  };
  const std::string sha256(64, 'a');
  const std::string done = "CertUtil: -hashfile command completed successfully.\r\n";
  const Case cases[] = {
      {"certutil, a path on another drive",
       "SHA256 hash of D:\\Users\\pub\\Downloads\\x.iso:\r\n" + sha256 + "\r\n" + done,
       u"D:\\Users\\pub\\Downloads\\x.iso", u"C:\\dl\\x.iso"},
      {"Get-FileHash's list",
       "Algorithm : SHA256\r\nHash      : " + sha256 + "\r\nPath      : C:\\Users\\pub\\x.iso\r\n",
       u"C:\\Users\\pub\\x.iso", u"C:\\dl\\x.iso"},
      {"certutil, a name alone: beside the list already",
       "SHA256 hash of x.iso:\r\n" + sha256 + "\r\n", u"C:\\dl\\x.iso", u""},
      {"certutil, the list's own folder", "SHA256 hash of C:\\dl\\x.iso:\r\n" + sha256 + "\r\n",
       u"C:\\dl\\x.iso", u""},
      {"GNU's full path is the file's own", sha256 + "  D:\\pub\\x.iso\n", u"D:\\pub\\x.iso", u""},
      {"another machine stays refused", "SHA256 hash of \\\\pc\\pub\\x.iso:\r\n" + sha256 + "\r\n",
       u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<ChecksumList> list = readChecksumFile(c.bytes, u"x.iso.sha256", test::NoAnsi());
    ASSERT_TRUE(list);
    ListedFiles placed = placeListedFiles(std::move(*list), u"C:\\dl\\x.iso.sha256");
    ListedEntries::Entry entry;
    if (c.path.empty()) {
      EXPECT_EQ(placed.entries.size(), 0u);
      EXPECT_EQ(placed.malformed, 1u);
      continue;
    }
    ASSERT_TRUE(placed.entries.next(entry));
    EXPECT_EQ(entry.path, c.path);
    EXPECT_EQ(entry.beside, c.beside);
  }
}

}  // namespace
}  // namespace vorlix
