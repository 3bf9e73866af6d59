#include "engine/listed_entries.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/listed_files.h"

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

}  // namespace
}  // namespace vorlix
