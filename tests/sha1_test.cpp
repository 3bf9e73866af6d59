#include "engine/sha1.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vorlix {
namespace {

std::string hex(const uint8_t* bytes, size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) {
    text += "0123456789abcdef"[bytes[i] >> 4];
    text += "0123456789abcdef"[bytes[i] & 15];
  }
  return text;
}

// Feeds the message in pieces of the given sizes (the rest in one last piece).
std::string sha1Pieces(Sha1Blocks blocks, const std::string& message,
                       const std::vector<size_t>& pieces = {}) {
  Sha1Context context;
  sha1Init(context, blocks);
  size_t at = 0;
  for (size_t n : pieces) {
    n = std::min(n, message.size() - at);
    sha1Update(context, message.data() + at, n);
    at += n;
  }
  sha1Update(context, message.data() + at, message.size() - at);
  uint8_t digest[20];
  sha1Final(context, digest);
  return hex(digest, 20);
}

struct Path {
  const char* name;
  Sha1Blocks blocks;
};

// Every block function this machine can run; the portable one always.
std::vector<Path> paths() {
  std::vector<Path> all = {{"portable", sha1BlocksPortable}};
  if (sha1CpuHasShaExtensions()) all.push_back({"sha-ni", sha1BlocksShaNi});
  return all;
}

struct Vector {
  std::string message;
  const char* sha1;
};

TEST(Sha1, FipsVectorsOnEveryPathWholeBytewiseAndSplit) {
  const Vector vectors[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",  // 448 bits
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
       "opqrsmnopqrstnopqrstu",  // 896 bits
       "a49b2446a02c645bf419f995b67091253a04a259"},
  };
  for (const Path& path : paths()) {
    SCOPED_TRACE(path.name);
    for (const auto& v : vectors) {
      SCOPED_TRACE(v.message);
      EXPECT_EQ(sha1Pieces(path.blocks, v.message), v.sha1);
      EXPECT_EQ(sha1Pieces(path.blocks, v.message, std::vector<size_t>(v.message.size(), 1)),
                v.sha1);
      for (size_t at = 0; at <= v.message.size(); ++at)
        EXPECT_EQ(sha1Pieces(path.blocks, v.message, {at}), v.sha1);
    }
  }
}

TEST(Sha1, MillionAOnEveryPath) {
  const std::string message(1000000, 'a');
  const char* expected = "34aa973cd4c4daa4f61eeb2bdbad27316534016f";
  for (const Path& path : paths()) {
    SCOPED_TRACE(path.name);
    EXPECT_EQ(sha1Pieces(path.blocks, message), expected);
    EXPECT_EQ(sha1Pieces(path.blocks, message, std::vector<size_t>(message.size(), 1)), expected);
    EXPECT_EQ(sha1Pieces(path.blocks, message, {1, 63, 64, 65, 4095, 100000, 3}), expected);
  }
}

TEST(Sha1, BothPathsAgreeOnRandomMessages) {
  if (!sha1CpuHasShaExtensions()) GTEST_SKIP() << "no SHA extensions on this CPU";
  std::mt19937 random(20240611);
  std::string message;
  for (size_t length = 0; length <= 300; ++length) {
    message.resize(length);
    for (char& c : message) c = static_cast<char>(random());
    const size_t cut = length == 0 ? 0 : random() % (length + 1);
    SCOPED_TRACE(length);
    EXPECT_EQ(sha1Pieces(sha1BlocksShaNi, message), sha1Pieces(sha1BlocksPortable, message));
    EXPECT_EQ(sha1Pieces(sha1BlocksShaNi, message, {cut}), sha1Pieces(sha1BlocksPortable, message));
  }
  // Many blocks in one call, where the accelerated loop carries its state from block to block.
  message.resize(64 * 1000 + 17);
  for (char& c : message) c = static_cast<char>(random());
  EXPECT_EQ(sha1Pieces(sha1BlocksShaNi, message), sha1Pieces(sha1BlocksPortable, message));
}

TEST(Sha1, BestPathIsTheAcceleratedOneWhereTheCpuHasIt) {
  EXPECT_EQ(sha1BestBlocks(), sha1CpuHasShaExtensions() ? sha1BlocksShaNi : sha1BlocksPortable);
  Sha1Context context;
  sha1Init(context);
  EXPECT_EQ(context.blocks, sha1BestBlocks());
}

TEST(Sha1, ContextCopiedMidwayContinuesOnItsOwn) {
  Sha1Context first;
  sha1Init(first);
  sha1Update(first, "abcdbcdecdefdefgefghfghighijhijk", 32);
  Sha1Context second = first;
  sha1Update(first, "ijkljklmklmnlmnomnopnopq", 24);
  sha1Update(second, "", 0);
  uint8_t digest[20];
  sha1Final(first, digest);
  EXPECT_EQ(hex(digest, 20), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  sha1Final(second, digest);
  EXPECT_EQ(hex(digest, 20), sha1Pieces(sha1BlocksPortable, "abcdbcdecdefdefgefghfghighijhijk"));
}

}  // namespace
}  // namespace vorlix
