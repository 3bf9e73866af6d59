// Every digest on every block function this machine runs (the portable one always, the SHA
// extensions and AVX2 where the processor has them): the standard vectors fed every way, the
// paths against each other, which path is taken, and the length past 4 GiB and past 2^61 bytes on
// a hash preset to that length.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "engine/blake2b.h"
#include "engine/cpu_features.h"
#include "engine/md5.h"
#include "engine/sha1.h"
#include "engine/sha256.h"
#include "engine/sha512.h"
#include "support/digests.h"
#include "support/hash_driver.h"
#include "support/hash_paths.h"

namespace vorlix {
namespace {

using test::HashVector;

const char kMessage448[] = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
const char kMessage896[] =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
    "opqrsmnopqrstnopqrstu";

// RFC 1321; "" has the digest bytes 0x00 and 0x04: the text keeps its leading zeros.
struct Md5Case {
  using Hash = Md5;
  static BlockFunction<uint32_t> bestBlocks() { return md5Blocks; }
  static std::vector<HashVector> vectors() {
    return {{"", "d41d8cd98f00b204e9800998ecf8427e"},
            {"a", "0cc175b9c0f1b6a831c399e269772661"},
            {"abc", "900150983cd24fb0d6963f7d28e17f72"},
            {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
            {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
            {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
             "d174ab98d277d9f5a5611c2c9f419d9f"},
            {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
             "57edf4a22be3c955ac49da2e2107b67a"}};
  }
  static constexpr const char* kMillionA = "7707d6ae4e027c70eea2a935c2296f21";
};

// FIPS 180-4's examples, and the long message of a million 'a'.
struct Sha1Case {
  using Hash = Sha1;
  static BlockFunction<uint32_t> bestBlocks() {
    return cpuHasShaExtensions() ? sha1BlocksShaNi : sha1BlocksPortable;
  }
  static std::vector<HashVector> vectors() {
    return {{"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
            {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
            {kMessage448, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
            {kMessage896, "a49b2446a02c645bf419f995b67091253a04a259"}};
  }
  static constexpr const char* kMillionA = "34aa973cd4c4daa4f61eeb2bdbad27316534016f";
};

struct Sha256Case {
  using Hash = Sha256;
  static BlockFunction<uint32_t> bestBlocks() {
    return cpuHasShaExtensions() ? sha256BlocksShaNi : sha256BlocksPortable;
  }
  static std::vector<HashVector> vectors() {
    return {{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
            {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
            {kMessage448, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
            {kMessage896, "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"}};
  }
  static constexpr const char* kMillionA =
      "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
};

struct Sha224Case {
  using Hash = Sha224;
  static BlockFunction<uint32_t> bestBlocks() { return Sha256Case::bestBlocks(); }
  static std::vector<HashVector> vectors() {
    return {{"", "d14a028c2a3a2bc9476102bb288234c415a2b01f828ea62ac5b3e42f"},
            {"abc", "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
            {kMessage448, "75388b16512776cc5dba5da1fd890150b0c6455cb4f58b1952522525"}};
  }
  static constexpr const char* kMillionA =
      "20794655980c91d8bbb4c1ea97618a4bf03f42581948b2ee4ee7ad67";
};

struct Sha512Case {
  using Hash = Sha512;
  static BlockFunction<uint64_t> bestBlocks() {
    return cpuHasAvx2AndBmi2() ? sha512BlocksAvx2 : sha512BlocksPortable;
  }
  static std::vector<HashVector> vectors() {
    return {
        {"",
         "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318"
         "d2877eec2f63b931bd47417a81a538327af927da3e"},
        {"abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c"
         "23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        {kMessage896,
         "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99"
         "dec4b5433ac7d329eeb6dd26545e96e55b874be909"}};
  }
  static constexpr const char* kMillionA =
      "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0432ce5"
      "77c31beb009c5c2c49aa2e4eadb217ad8cc09b";
};

struct Sha384Case {
  using Hash = Sha384;
  static BlockFunction<uint64_t> bestBlocks() { return Sha512Case::bestBlocks(); }
  static std::vector<HashVector> vectors() {
    return {
        {"",
         "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2"
         "f14898b95b"},
        {"abc",
         "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baec"
         "a134c825a7"},
        {kMessage896,
         "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9"
         "fa91746039"}};
  }
  static constexpr const char* kMillionA =
      "9d0e1809716474cb086e834e310a4a1ced149e9c00f248527972cec5704c2a5b07b8b3dc38ecc4ebae97ddd87f"
      "3d8985";
};

// RFC 7693 appendix A ("abc"); the others as b2sum gives them.
struct Blake2bCase {
  using Hash = Blake2b;
  static std::vector<HashVector> vectors() {
    return {
        {"",
         "786a02f742015903c6c6fd852552d272912f4740e15847618a86e217f71f5419d25e1031afee585313896444"
         "934eb04b903a685b1448b755d56f701afe9be2ce"},
        {"abc",
         "ba80a53f981c4d0d6a2797b69f12f6e94c212f14685ac4b74b12bb6fdbffa2d17d87c5392aab792dc252d5de"
         "4533cc9518d38aa8dbf1925ab92386edd4009923"},
        {kMessage896,
         "ce741ac5930fe346811175c5227bb7bfcd47f42612fae46c0809514f9e0e3a11ee1773287147cdeaeedff507"
         "09aa716341fe65240f4ad6777d6bfaf9726e5e52"}};
  }
  static constexpr const char* kMillionA =
      "98fb3efb7206fd19ebf69b6f312cf7b64e3b94dbe1a17107913975a793f177e1d077609d7fba363cbba00d05f7aa"
      "4e4fa8715d6428104c0a75643b0ff3fd3eaf";
};

template <class Case>
class EveryHash : public testing::Test {};
using Cases =
    testing::Types<Md5Case, Sha1Case, Sha256Case, Sha224Case, Sha512Case, Sha384Case, Blake2bCase>;
TYPED_TEST_SUITE(EveryHash, Cases);

TYPED_TEST(EveryHash, StandardVectorsFedEveryWayOnEveryPath) {
  for (const auto& path : test::pathsOf(TypeParam::Hash::kKind)) {
    SCOPED_TRACE(path.name);
    for (const HashVector& v : TypeParam::vectors()) test::expectEveryFeeding(path.newHash, v);
    test::expectEveryFeeding(path.newHash, test::millionA(TypeParam::kMillionA));
  }
}

template <class Case>
class FastPaths : public testing::Test {};
using FastCases = testing::Types<Sha1Case, Sha256Case, Sha224Case, Sha512Case, Sha384Case>;
TYPED_TEST_SUITE(FastPaths, FastCases);

TYPED_TEST(FastPaths, AgreeWithThePortableOneOnRandomMessages) {
  const auto paths = test::pathsOf(TypeParam::Hash::kKind);
  if (paths.size() < 2) GTEST_SKIP() << "only the portable path on this CPU";
  std::mt19937 random(20240611);
  std::string message;
  const auto expectAgree = [&](size_t cut) {
    const std::string expected = paths[0].digestOf(message);
    for (size_t p = 1; p < paths.size(); ++p) {
      EXPECT_EQ(paths[p].digestOf(message), expected) << paths[p].name;
      EXPECT_EQ(test::digestInPieces(paths[p].newHash, message, {cut}), expected)
          << paths[p].name << " cut at " << cut;
    }
  };
  for (size_t length = 0; length <= 400; ++length) {
    SCOPED_TRACE(length);
    message.resize(length);
    for (char& c : message) c = static_cast<char>(random());
    expectAgree(length == 0 ? 0 : random() % (length + 1));
  }
  // Many blocks in one call, where a vector path carries its state from block to block; an even
  // and an odd count of 128-byte blocks, for the path that takes two at a time.
  for (const size_t length : {size_t(128 * 1000 + 17), size_t(128 * 129 + 5)}) {
    SCOPED_TRACE(length);
    message.resize(length);
    for (char& c : message) c = static_cast<char>(random());
    expectAgree(0);
  }
}

// finish() tells the digest so far; the hash goes on, and updates of nothing change nothing.
TYPED_TEST(EveryHash, FinishPartWayAndEmptyUpdatesLeaveTheHashGoing) {
  using Hash = typename TypeParam::Hash;
  Hash hash;
  hash.update("message ", 8);
  hash.update(nullptr, 0);
  EXPECT_EQ(test::hexOf(hash.finish()), test::digestText<Hash>("message "));
  EXPECT_EQ(test::hexOf(hash.finish()), test::digestText<Hash>("message "));
  hash.update("", 0);
  hash.update("digest", 6);
  EXPECT_EQ(test::hexOf(hash.finish()), test::digestText<Hash>("message digest"));
  EXPECT_EQ(hash.finish().kind, Hash::kKind);
  EXPECT_EQ(hash.finish().size(), digestBytesOf(Hash::kKind));
}

template <class Case>
class BlockHashes : public testing::Test {};
using BlockCases =
    testing::Types<Md5Case, Sha1Case, Sha256Case, Sha224Case, Sha512Case, Sha384Case>;
TYPED_TEST_SUITE(BlockHashes, BlockCases);

TYPED_TEST(BlockHashes, BestPathIsTheFastestThisCpuRuns) {
  using Hash = typename TypeParam::Hash;
  EXPECT_EQ(Hash().blocks(), TypeParam::bestBlocks());
}

// A hash preset to a length of whole blocks, given a tail: the tail, 0x80, zeros, then the length
// in bits as the standard writes it, last. The message is never made: the preset stands for it.
struct LongLength {
  const char* what;
  uint64_t bytesHigh, bytesLow;  // before the tail
  size_t tail;
  const char* bits;  // the message's length in bits, as 32 hex digits
};
const LongLength kLongLengths[] = {
    {"512 MiB: the bit count passes 32 bits", 0, uint64_t(1) << 29, 0,
     "00000000000000000000000100000000"},
    {"4 GiB and 3 bytes", 0, uint64_t(1) << 32, 3, "00000000000000000000000800000018"},
    {"5 GiB and a tail of two blocks' padding", 0, uint64_t(5) << 30, 120,
     "00000000000000000000000a000003c0"},
    {"2^61 bytes less 1: the greatest 64-bit bit count", 0, (uint64_t(1) << 61) - 128, 127,
     "0000000000000000fffffffffffffff8"},
    {"past 2^61 bytes by the tail", 0, (uint64_t(1) << 61) - 128, 200,
     "00000000000000010000000000000240"},
    {"2^61 bytes", 0, uint64_t(1) << 61, 0, "00000000000000010000000000000000"},
    {"past 2^64 bytes by the tail", 0, ~uint64_t(127), 200, "00000000000000080000000000000240"},
    {"past 2^64 bytes", 1, (uint64_t(1) << 61) + 128, 1, "00000000000000090000000000000408"},
    {"2^125 bytes less 2: near the greatest 128-bit bit count", 0x1fffffffffffffff, ~uint64_t(127),
     126, "fffffffffffffffffffffffffffffff0"},
};

template <class Hash>
std::string expectedAfterPreset(const LongLength& c, const std::string& tail) {
  using Word = typename Hash::Word;
  constexpr size_t kBlock = Hash::kBlockBytes;
  // The standards: MD5 writes the bit count's low 64 bits little-endian; SHA-1 and SHA-256 the
  // same big-endian; SHA-512 all 128 bits big-endian.
  constexpr bool kMd5 = Hash::kKind == DigestKind::Md5;
  constexpr size_t kField = kBlock == 128 ? 16 : 8;
  std::string field;
  for (size_t i = 32 - 2 * kField; i < 32; i += 2)
    field += static_cast<char>(std::stoi(std::string(c.bits + i, 2), nullptr, 16));
  if (kMd5) field.assign(field.rbegin(), field.rend());
  std::string last = tail + '\x80';
  while ((last.size() + kField) % kBlock != 0) last += '\0';
  last += field;

  Word state[Hash::kWords];
  std::memcpy(state, Hash::Of::kStart, sizeof state);
  Hash().blocks()(state, reinterpret_cast<const uint8_t*>(last.data()), last.size() / kBlock);
  std::string digest;
  for (const Word word : state)
    for (size_t b = 0; b < sizeof(Word); ++b)
      digest += static_cast<char>(word >> (8 * (kMd5 ? b : sizeof(Word) - 1 - b)));
  digest.resize(digestBytesOf(Hash::kKind));
  return hexText(reinterpret_cast<const unsigned char*>(digest.data()), digest.size());
}

TYPED_TEST(BlockHashes, LengthsPast4GiBAndPast2To61Bytes) {
  using Hash = typename TypeParam::Hash;
  for (const LongLength& c : kLongLengths) {
    SCOPED_TRACE(c.what);
    std::string tail(c.tail, '\0');
    for (size_t i = 0; i < tail.size(); ++i) tail[i] = static_cast<char>(i * 37 + 11);
    Hash preset(Hash::Of::kStart, c.bytesHigh, c.bytesLow);
    preset.update(tail.data(), tail.size());
    EXPECT_EQ(test::hexOf(preset.finish()), (expectedAfterPreset<Hash>(c, tail)));
  }
}

}  // namespace
}  // namespace vorlix
