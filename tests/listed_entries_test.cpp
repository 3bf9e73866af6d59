#include "engine/listed_entries.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlix {
namespace {

// The walk gets every entry back in the list's order, across the blocks that hold them, and the
// list is left empty.
TEST(ListedEntries, GivesTheEntriesBackInOrderAndEmptiesTheList) {
  ChecksumList list;
  const DigestKind kinds[] = {DigestKind::Md5, DigestKind::Sha1, DigestKind::Sha256};
  for (int i = 0; i < 5000; ++i) {
    const DigestKind kind = kinds[i % 3];
    std::string digest(hexDigitsOf(kind), "0123456789abcdef"[i % 16]);
    list.entries.push_back({kind, digest, u"dir/\u4e2d" + std::u16string(i % 300, u'x')});
  }
  list.entries.push_back({DigestKind::Md5, "not hex", u"left out"});
  list.entries.push_back({DigestKind::Md5, std::string(32, 'A'), u"last"});
  ListedEntries entries(list);
  EXPECT_TRUE(list.entries.empty());
  ASSERT_EQ(entries.size(), 5001u);
  ListedEntries::Entry entry;
  for (int i = 0; i < 5000; ++i) {
    ASSERT_TRUE(entries.next(entry)) << i;
    ASSERT_EQ(entry.digest.kind, kinds[i % 3]) << i;
    ASSERT_EQ(entry.digest.bytes[entry.digest.size() - 1] & 0x0F, i % 16) << i;
    ASSERT_EQ(entry.name, u"dir/\u4e2d" + std::u16string(i % 300, u'x')) << i;
  }
  ASSERT_TRUE(entries.next(entry));
  EXPECT_EQ(entry.name, u"last");
  EXPECT_EQ(entry.digest.bytes[0], 0xAA);
  EXPECT_FALSE(entries.next(entry));
}

}  // namespace
}  // namespace vorlix
