/*
 * Checks SHA-1 on each block function the CPU can run. An adapter puts the init, update and final
 * calls behind the interface of the hash driver, and a path pairs a block function with a factory
 * for such adapters. Known digests are fed through the driver, then random messages compare the
 * two paths with each other, and the last test checks which path is chosen by default.
 */
#include "engine/sha1.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "support/digests.h"
#include "support/hash_driver.h"

namespace vorlix {
namespace {

using test::digestInPieces;
using test::HashUnderTest;
using test::HashVector;

class Sha1OnBlocks : public HashUnderTest {
 public:
  explicit Sha1OnBlocks(Sha1Blocks blocks) { sha1Init(context_, blocks); }
  void add(const char* data, size_t size) override { sha1Update(context_, data, size); }
  // Copies the context as it stands, with the bytes added so far, so that both objects can go on
  // from the same point.
  std::unique_ptr<HashUnderTest> copy() const override {
    return std::make_unique<Sha1OnBlocks>(*this);
  }
  std::string finish() override {
    uint8_t digest[20];
    sha1Final(context_, digest);
    return hexText(digest, sizeof digest);
  }

 private:
  Sha1Context context_;
};

struct Path {
  const char* name;
  Sha1Blocks blocks;
  test::NewHash newHash() const {
    // The block function is captured by value, so the factory stays usable after its Path is gone.
    return [b = blocks] { return std::make_unique<Sha1OnBlocks>(b); };
  }
};

// Every block function this machine can run; the portable one always.
std::vector<Path> paths() {
  std::vector<Path> all = {{"portable", sha1BlocksPortable}};
  if (cpuHasShaExtensions()) all.push_back({"sha-ni", sha1BlocksShaNi});
  return all;
}

// The lengths matter for padding: 56 bytes plus the 0x80 byte and the 8-byte length make 65, one
// more than a block, so that message needs a second block.
const HashVector kFips180[] = {
    {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",  // 448 bits
     "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
     "opqrsmnopqrstnopqrstu",  // 896 bits
     "a49b2446a02c645bf419f995b67091253a04a259"},
};

TEST(Sha1, FipsVectorsFedEveryWayOnEveryPath) {
  for (const Path& path : paths()) {
    SCOPED_TRACE(path.name);
    for (const HashVector& v : kFips180) test::expectEveryFeeding(path.newHash(), v);
  }
}

TEST(Sha1, MillionAFedEveryWayOnEveryPath) {
  // A million bytes are exactly 15625 blocks of 64, so the padding gets a block of its own.
  const HashVector v = test::millionA("34aa973cd4c4daa4f61eeb2bdbad27316534016f");
  for (const Path& path : paths()) {
    SCOPED_TRACE(path.name);
    test::expectEveryFeeding(path.newHash(), v);
  }
}

TEST(Sha1, BothPathsAgreeOnRandomMessages) {
  if (!cpuHasShaExtensions()) GTEST_SKIP() << "no SHA extensions on this CPU";
  const Path shaNi{"sha-ni", sha1BlocksShaNi};
  // The fixed seed gives the same messages on each run, so a failing length can be repeated.
  std::mt19937 random(20240611);
  std::string message;
  for (size_t length = 0; length <= 300; ++length) {
    message.resize(length);
    for (char& c : message) c = static_cast<char>(random());
    // The cut may be 0 or the full length, which makes one piece empty; any other cut that is no
    // multiple of 64 leaves a partial block between the two updates.
    const size_t cut = length == 0 ? 0 : random() % (length + 1);
    SCOPED_TRACE(length);
    const std::string portable = test::sha1Text(message, sha1BlocksPortable);
    EXPECT_EQ(test::sha1Text(message, sha1BlocksShaNi), portable);
    EXPECT_EQ(digestInPieces(shaNi.newHash(), message, {cut}), portable);
  }
  // Many blocks in one call, where the accelerated loop carries its state from block to block.
  message.resize(64 * 1000 + 17);
  for (char& c : message) c = static_cast<char>(random());
  EXPECT_EQ(test::sha1Text(message, sha1BlocksShaNi), test::sha1Text(message, sha1BlocksPortable));
}

TEST(Sha1, BestPathIsTheAcceleratedOneWhereTheCpuHasIt) {
  EXPECT_EQ(sha1BestBlocks(), cpuHasShaExtensions() ? sha1BlocksShaNi : sha1BlocksPortable);
  Sha1Context context;
  // Without a block function given, init must take the best one.
  sha1Init(context);
  EXPECT_EQ(context.blocks, sha1BestBlocks());
}

}  // namespace
}  // namespace vorlix
