#include "engine/builtin_provider.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/text.h"

namespace vorlix {
namespace {

std::string digestOf(HashProvider& provider, AlgorithmId algorithm, const std::string& bytes) {
  HashProvider::Context context;
  HashProvider::Hash hash;
  EXPECT_TRUE(provider.acquireContext(context, false));
  EXPECT_TRUE(provider.createHash(context, algorithm, hash));
  EXPECT_TRUE(provider.hashData(hash, reinterpret_cast<const uint8_t*>(bytes.data()),
                                static_cast<uint32_t>(bytes.size())));
  uint32_t size = 0;
  EXPECT_TRUE(provider.hashSize(hash, size));
  uint8_t value[20] = {};
  uint32_t written = size;
  EXPECT_TRUE(provider.hashValue(hash, value, written));
  EXPECT_EQ(written, size);
  provider.destroyHash(hash);
  provider.releaseContext(context);
  return hexText(value, written);
}

TEST(BuiltinProvider, OffersMd5AndSha1) {
  BuiltinProvider provider;
  EXPECT_EQ(digestOf(provider, kCalgMd5, "abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(digestOf(provider, kCalgSha1, "abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(BuiltinProvider, RefusesEveryOtherAlgorithm) {
  BuiltinProvider provider;
  HashProvider::Context context;
  ASSERT_TRUE(provider.acquireContext(context, true));
  for (AlgorithmId id : {0x0u, 0x8001u, 0x8002u, 0x8005u, 0x800cu, 0x8003u + 0x10000u, ~0u}) {
    HashProvider::Hash hash = 0;
    EXPECT_FALSE(provider.createHash(context, id, hash)) << std::hex << id;
  }
  provider.releaseContext(context);
}

TEST(BuiltinProvider, ValueIsFinalAndNeedsRoom) {
  BuiltinProvider provider;
  HashProvider::Context context;
  HashProvider::Hash hash;
  ASSERT_TRUE(provider.acquireContext(context, false));
  ASSERT_TRUE(provider.createHash(context, kCalgSha1, hash));
  uint8_t value[20];
  uint32_t size = 19;
  EXPECT_FALSE(provider.hashValue(hash, value, size));
  EXPECT_EQ(size, 20u);
  size = 0;
  EXPECT_FALSE(provider.hashValue(hash, nullptr, size));
  EXPECT_EQ(size, 20u);
  EXPECT_TRUE(provider.hashValue(hash, value, size));
  EXPECT_EQ(value[0], 0xda);  // the empty message
  EXPECT_FALSE(provider.hashData(hash, value, 1));
  uint8_t again[20];
  EXPECT_TRUE(provider.hashValue(hash, again, size));
  EXPECT_EQ(std::memcmp(value, again, 20), 0);
  // The context takes an undestroyed hash with it.
  HashProvider::Hash left;
  ASSERT_TRUE(provider.createHash(context, kCalgMd5, left));
  provider.releaseContext(context);
}

}  // namespace
}  // namespace vorlix
