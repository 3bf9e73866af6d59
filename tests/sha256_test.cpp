/*
 * Checks SHA-256 on each block function the CPU can run, by published digests, by comparing the
 * portable and the accelerated path on random messages, and by one message long enough to need
 * more than 32 bits for its bit count. An adapter gives the hash driver a fresh, copyable hash
 * bound to one block function; the path type hands out factories for it. The comparison is skipped
 * where the CPU lacks the SHA extensions, while the other tests still run on the portable path.
 */
#include "engine/sha256.h"

#include <gtest/gtest.h>

#include <algorithm>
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

class Sha256OnBlocks : public HashUnderTest {
 public:
  explicit Sha256OnBlocks(Sha256Blocks blocks) { sha256Init(context_, blocks); }
  void add(const char* data, size_t size) override { sha256Update(context_, data, size); }
  // The copy takes over the state in the middle of a message, so one beginning can be finished in
  // more than one way.
  std::unique_ptr<HashUnderTest> copy() const override {
    return std::make_unique<Sha256OnBlocks>(*this);
  }
  std::string finish() override {
    // sha256Final writes 32 bytes, so the buffer must not be smaller.
    uint8_t digest[32];
    sha256Final(context_, digest);
    return hexText(digest, sizeof digest);
  }

 private:
  Sha256Context context_;
};

struct Path {
  const char* name;
  Sha256Blocks blocks;
  test::NewHash newHash() const {
    // Each call of the factory makes a new hash with its own context; b is a copy, so nothing
    // refers back to the Path.
    return [b = blocks] { return std::make_unique<Sha256OnBlocks>(b); };
  }
};

// Every block function this machine can run; the portable one always.
std::vector<Path> paths() {
  std::vector<Path> all = {{"portable", sha256BlocksPortable}};
  // The accelerated function is listed only after the CPU check, as its instructions would fault
  // on a CPU without them.
  if (cpuHasShaExtensions()) all.push_back({"sha-ni", sha256BlocksShaNi});
  return all;
}

// The empty message is hashed as padding alone; the 56-byte one spills its length field into a
// second block; the 112-byte one fills a block and still has room in the second, as 112 + 9 = 121.
const HashVector kFips180[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",  // 448 bits
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
     "opqrsmnopqrstnopqrstu",  // 896 bits
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
};

TEST(Sha256, FipsVectorsFedEveryWayOnEveryPath) {
  for (const Path& path : paths()) {
    SCOPED_TRACE(path.name);
    for (const HashVector& v : kFips180) test::expectEveryFeeding(path.newHash(), v);
  }
}

TEST(Sha256, MillionAFedEveryWayOnEveryPath) {
  const HashVector v =
      test::millionA("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  for (const Path& path : paths()) {
    SCOPED_TRACE(path.name);
    test::expectEveryFeeding(path.newHash(), v);
  }
}

TEST(Sha256, BothPathsAgreeOnRandomMessages) {
  if (!cpuHasShaExtensions()) GTEST_SKIP() << "no SHA extensions on this CPU";
  const Path shaNi{"sha-ni", sha256BlocksShaNi};
  std::mt19937 random(20240611);
  std::string message;
  // Lengths up to 300 give every remainder of a 64-byte block and up to four whole blocks (300 = 4
  // * 64 + 44).
  for (size_t length = 0; length <= 300; ++length) {
    message.resize(length);
    for (char& c : message) c = static_cast<char>(random());
    const size_t cut = length == 0 ? 0 : random() % (length + 1);
    SCOPED_TRACE(length);
    const std::string portable = test::sha256Text(message, sha256BlocksPortable);
    EXPECT_EQ(test::sha256Text(message, sha256BlocksShaNi), portable);
    EXPECT_EQ(digestInPieces(shaNi.newHash(), message, {cut}), portable);
  }
  // Many blocks in one call, where the accelerated loop carries its state from block to block.
  message.resize(64 * 1000 + 17);
  // The message is now 1000 whole blocks and 17 bytes over.
  for (char& c : message) c = static_cast<char>(random());
  EXPECT_EQ(test::sha256Text(message, sha256BlocksShaNi),
            test::sha256Text(message, sha256BlocksPortable));
}

// The bit count passes 32 bits at 512 MiB: every larger file depends on its high word.
TEST(Sha256, MessageLongerThan512MiB) {
  // One 3 MiB buffer is fed again and again, so the long message is never held in memory.
  const std::string zeros(3145728, '\0');
  Sha256Context context;
  sha256Init(context);
  // 513 MiB are 537919488 bytes or 4303355904 bits, which is 8388608 more than 2^32. A count cut
  // to 32 bits would give another digest.
  const size_t total = 513u * 1048576;
  // 513 / 3 = 171 full pieces; std::min would shorten the last one if the total were no multiple
  // of the buffer.
  for (size_t done = 0; done < total; done += zeros.size())
    sha256Update(context, zeros.data(), std::min(zeros.size(), total - done));
  uint8_t digest[32];
  sha256Final(context, digest);
  EXPECT_EQ(hexText(digest, sizeof digest),
            "a3e2acbb469e4e59dde406f912e754c933c1ac0fb0092a3634d61d5073309c0c");
}

TEST(Sha256, BestPathIsTheAcceleratedOneWhereTheCpuHasIt) {
  EXPECT_EQ(sha256BestBlocks(), cpuHasShaExtensions() ? sha256BlocksShaNi : sha256BlocksPortable);
  Sha256Context context;
  // Called without a block function, so this checks the default choice and not one passed in.
  sha256Init(context);
  EXPECT_EQ(context.blocks, sha256BestBlocks());
}

}  // namespace
}  // namespace vorlix
