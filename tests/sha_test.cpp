// SHA-1 and SHA-256, each on every block function this machine can run (the portable one always,
// the SHA instructions where the processor has them): the FIPS 180 vectors fed every way, the
// paths against each other, and which path is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "engine/cpu_features.h"
#include "engine/sha1.h"
#include "engine/sha256.h"
#include "support/digests.h"
#include "support/hash_driver.h"

namespace vorlix {
namespace {

using test::HashVector;

// Gives the templates below one set of names for SHA-1. Sha256Kind must offer the same names,
// since the templates reach the hash only through their Kind parameter.
struct Sha1Kind {
  using Context = Sha1Context;
  using Blocks = Sha1Blocks;
  // Sizes the buffer that final writes into, so it must be the full digest length.
  static constexpr size_t kBytes = 20;
  // The block function has to be given here, so a test cannot fall back on the default choice
  // unnoticed.
  static void init(Context& c, Blocks b) { sha1Init(c, b); }
  static void update(Context& c, const void* d, size_t n) { sha1Update(c, d, n); }
  static void final(Context& c, uint8_t* digest) { sha1Final(c, digest); }
  static Blocks portable() { return sha1BlocksPortable; }
  static Blocks shaNi() { return sha1BlocksShaNi; }
  static Blocks best() { return sha1BestBlocks(); }
  // The message constants may stand further down, as the body of a member function sees the whole
  // class.
  static std::vector<HashVector> fips180() {
    return {{"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
            {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
            {kMessage448, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
            {kMessage896, "a49b2446a02c645bf419f995b67091253a04a259"}};
  }
  static constexpr const char* kMillionA = "34aa973cd4c4daa4f61eeb2bdbad27316534016f";
  static constexpr const char* kMessage448 =
      "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  static constexpr const char* kMessage896 =
      "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
      "opqrsmnopqrstnopqrstu";
};

// The SHA-256 counterpart. It borrows the two long messages from Sha1Kind, so both hashes are
// checked on the same input and only the digests differ.
struct Sha256Kind {
  using Context = Sha256Context;
  using Blocks = Sha256Blocks;
  static constexpr size_t kBytes = 32;
  static void init(Context& c, Blocks b) { sha256Init(c, b); }
  static void update(Context& c, const void* d, size_t n) { sha256Update(c, d, n); }
  static void final(Context& c, uint8_t* digest) { sha256Final(c, digest); }
  static Blocks portable() { return sha256BlocksPortable; }
  static Blocks shaNi() { return sha256BlocksShaNi; }
  static Blocks best() { return sha256BestBlocks(); }
  static std::vector<HashVector> fips180() {
    return {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {Sha1Kind::kMessage448, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {Sha1Kind::kMessage896,
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"}};
  }
  static constexpr const char* kMillionA =
      "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
};

// One hash on one block function, as the driver feeds it.
template <class Kind>
class OnBlocks : public test::HashUnderTest {
 public:
  // The block function is fixed for the life of the object; add and finish work on the context set
  // up here.
  explicit OnBlocks(typename Kind::Blocks blocks) { Kind::init(context_, blocks); }
  void add(const char* data, size_t size) override { Kind::update(context_, data, size); }
  // Inside the template OnBlocks means this very instance, so the copy keeps its Kind along with
  // the bytes added so far.
  std::unique_ptr<HashUnderTest> copy() const override { return std::make_unique<OnBlocks>(*this); }
  std::string finish() override {
    uint8_t digest[Kind::kBytes];
    Kind::final(context_, digest);
    return hexText(digest, sizeof digest);
  }

 private:
  typename Kind::Context context_;
};

// A named block function of one Kind. The name ends up in the trace of a failing test, which tells
// the path at fault.
template <class Kind>
struct Path {
  const char* name;
  typename Kind::Blocks blocks;
  test::NewHash newHash() const {
    // Captures the function pointer and not this, so the factory may outlive the Path it came
    // from.
    return [b = blocks] { return std::make_unique<OnBlocks<Kind>>(b); };
  }
  // Gives no cuts, in contrast to the comparison test, which also passes one.
  std::string digestOf(const std::string& message) const {
    return test::digestInPieces(newHash(), message);
  }
};

template <class Kind>
std::vector<Path<Kind>> paths() {
  // The portable path comes first and is there on any CPU, so the loops over paths() never run
  // empty.
  std::vector<Path<Kind>> all = {{"portable", Kind::portable()}};
  if (cpuHasShaExtensions()) all.push_back({"sha-ni", Kind::shaNi()});
  return all;
}

// An empty fixture that only carries the type; the tests get it as TypeParam.
template <class Kind>
class Sha : public testing::Test {};
using Kinds = testing::Types<Sha1Kind, Sha256Kind>;
// Each TYPED_TEST below runs once for every type in Kinds, so a further hash needs a Kind struct
// and an entry there.
TYPED_TEST_SUITE(Sha, Kinds);

TYPED_TEST(Sha, FipsVectorsFedEveryWayOnEveryPath) {
  for (const auto& path : paths<TypeParam>()) {
    SCOPED_TRACE(path.name);
    for (const HashVector& v : TypeParam::fips180()) test::expectEveryFeeding(path.newHash(), v);
    // The million-byte vector runs on each path too: 15625 whole blocks, then one block of padding
    // alone.
    test::expectEveryFeeding(path.newHash(), test::millionA(TypeParam::kMillionA));
  }
}

TYPED_TEST(Sha, BothPathsAgreeOnRandomMessages) {
  // Must come before the accelerated path is used, which a CPU without the extensions cannot
  // execute.
  if (!cpuHasShaExtensions()) GTEST_SKIP() << "no SHA extensions on this CPU";
  const Path<TypeParam> portable{"portable", TypeParam::portable()},
      shaNi{"sha-ni", TypeParam::shaNi()};
  // Seeded with a constant, so both kinds and all runs draw the same sequence.
  std::mt19937 random(20240611);
  std::string message;
  for (size_t length = 0; length <= 300; ++length) {
    message.resize(length);
    for (char& c : message) c = static_cast<char>(random());
    // Lies from 0 to length, both included. For length 100 and a cut of 70 the first piece is one
    // block and 6 bytes, which must be kept until the other 30 arrive.
    const size_t cut = length == 0 ? 0 : random() % (length + 1);
    SCOPED_TRACE(length);
    // The portable digest is the reference; the accelerated path must match it both without a cut
    // and with one.
    const std::string expected = portable.digestOf(message);
    EXPECT_EQ(shaNi.digestOf(message), expected);
    EXPECT_EQ(test::digestInPieces(shaNi.newHash(), message, {cut}), expected);
  }
  // Many blocks in one call, where the accelerated loop carries its state from block to block.
  message.resize(64 * 1000 + 17);
  // Fills all 64017 bytes anew, 1000 blocks and 17 bytes.
  for (char& c : message) c = static_cast<char>(random());
  EXPECT_EQ(shaNi.digestOf(message), portable.digestOf(message));
}

TYPED_TEST(Sha, BestPathIsTheAcceleratedOneWhereTheCpuHasIt) {
  EXPECT_EQ(TypeParam::best(), cpuHasShaExtensions() ? TypeParam::shaNi() : TypeParam::portable());
  typename TypeParam::Context context;
  // Passes the function explicitly, so the check below shows that the context keeps what init was
  // given.
  TypeParam::init(context, TypeParam::best());
  EXPECT_EQ(context.blocks, TypeParam::best());
}

// The bit count passes 32 bits at 512 MiB: every larger file depends on its high word.
TEST(Sha256, MessageLongerThan512MiB) {
  const std::string zeros(3145728, '\0');
  Sha256Context context;
  sha256Init(context);
  // In bits this is 4303355904, just over 2^32 = 4294967296, so the high word of the count becomes
  // 1.
  const size_t total = 513u * 1048576;
  // The buffer is 3 MiB, a multiple of 64 bytes, so each of the 171 updates starts on a block
  // boundary.
  for (size_t done = 0; done < total; done += zeros.size())
    sha256Update(context, zeros.data(), std::min(zeros.size(), total - done));
  uint8_t digest[32];
  sha256Final(context, digest);
  EXPECT_EQ(hexText(digest, sizeof digest),
            "a3e2acbb469e4e59dde406f912e754c933c1ac0fb0092a3634d61d5073309c0c");
}

}  // namespace
}  // namespace vorlix
