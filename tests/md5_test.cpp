#include "engine/md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "engine/md5_hasher.h"
#include "support/digests.h"
#include "support/hash_driver.h"

namespace vorlix {
namespace {

using test::HashUnderTest;
using test::HashVector;
using test::md5Text;

// The MD5_CTX primitives on their own.
class Md5Primitives : public HashUnderTest {
 public:
  Md5Primitives() { MD5Init(&context_); }
  void add(const char* data, size_t size) override {
    MD5Update(&context_, data, static_cast<uint32_t>(size));
  }
  std::unique_ptr<HashUnderTest> copy() const override {
    return std::make_unique<Md5Primitives>(*this);
  }
  std::string finish() override {
    MD5Final(&context_);
    return hexText(context_.digest, sizeof context_.digest);
  }

 private:
  MD5_CTX context_;
};

// Md5Hasher, fed through updateBytes or updateMemory, copied through copy().
class ThroughMd5Hasher : public HashUnderTest {
 public:
  explicit ThroughMd5Hasher(bool asBytes) : hasher_(new Md5Hasher), asBytes_(asBytes) {
    hasher_->reset();
  }
  void add(const char* data, size_t size) override {
    if (asBytes_) {
      hasher_->updateBytes(std::string(data, size));
    } else {
      hasher_->updateMemory(data, static_cast<int32_t>(size));
    }
  }
  std::unique_ptr<HashUnderTest> copy() const override {
    return std::unique_ptr<HashUnderTest>(new ThroughMd5Hasher(hasher_->copy(), asBytes_));
  }
  std::string finish() override {
    hasher_->finish();
    return hasher_->digestText();
  }

 private:
  ThroughMd5Hasher(Md5Hasher* copied, bool asBytes) : hasher_(copied), asBytes_(asBytes) {}
  std::unique_ptr<Md5Hasher> hasher_;
  bool asBytes_;
};

struct Way {
  const char* name;
  test::NewHash newHash;
};

const Way kWays[] = {
    {"MD5_CTX", [] { return std::make_unique<Md5Primitives>(); }},
    {"Md5Hasher::updateBytes", [] { return std::make_unique<ThroughMd5Hasher>(true); }},
    {"Md5Hasher::updateMemory", [] { return std::make_unique<ThroughMd5Hasher>(false); }},
};

// "" has the digest bytes 0x00 and 0x04: the text keeps its leading zeros.
const HashVector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, RfcVectorsFedEveryWayThroughEveryInterface) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    for (const HashVector& v : kRfc1321) test::expectEveryFeeding(way.newHash, v);
  }
}

TEST(Md5, MillionAFedEveryWayThroughEveryInterface) {
  const HashVector v = test::millionA("7707d6ae4e027c70eea2a935c2296f21");
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    test::expectEveryFeeding(way.newHash, v);
  }
}

// The bit count passes 32 bits at 512 MiB: every larger file depends on the carry.
TEST(Md5, MessageLongerThan512MiB) {
  const std::string zeros(3145728, '\0');
  Md5Hasher hasher;
  hasher.reset();
  const size_t total = 513u * 1048576;
  for (size_t done = 0; done < total; done += zeros.size())
    hasher.updateMemory(zeros.data(), static_cast<int32_t>(std::min(zeros.size(), total - done)));
  hasher.finish();
  EXPECT_EQ(hasher.digestText(), "f3a8799d64129a6fd8a5aa56f199ac54");
}

TEST(Md5Hasher, DigestTextIsEmptyUntilFinish) {
  Md5Hasher hasher;
  EXPECT_EQ(hasher.digestText(), "");
  hasher.reset();
  hasher.updateBytes("abc");
  EXPECT_EQ(hasher.digestText(), "");
  hasher.finish();
  EXPECT_EQ(hasher.digestText(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(hasher.digestText(), "900150983cd24fb0d6963f7d28e17f72");
  hasher.reset();
  EXPECT_EQ(hasher.digestText(), "");
}

TEST(Md5Hasher, ReusedAfterResetEqualsNewObject) {
  Md5Hasher reused;
  reused.reset();
  reused.updateBytes("first file, long enough to leave a partial block behind ......");
  reused.finish();
  reused.reset();
  reused.updateBytes("message digest");
  reused.finish();
  EXPECT_EQ(reused.digestText(), md5Text("message digest"));
}

TEST(Md5Hasher, NothingAddedChangesNothing) {
  Md5Hasher hasher;
  hasher.reset();
  hasher.updateBytes("message ");
  hasher.updateBytes("");
  hasher.updateMemory(nullptr, 0);
  // Unsafe inputs add nothing instead of reading out of bounds.
  hasher.updateMemory("xyz", -1);
  hasher.updateMemory("xyz", INT32_MIN);
  hasher.updateMemory(nullptr, 5);
  hasher.updateMemory("digest", 6);
  hasher.finish();
  EXPECT_EQ(hasher.digestText(), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(Md5Hasher, CopyOfAFinishedHasherKeepsItsText) {
  Md5Hasher original;
  original.reset();
  original.updateBytes("message xyz");
  original.finish();
  std::unique_ptr<Md5Hasher> finished(original.copy());
  EXPECT_EQ(finished->digestText(), original.digestText());
  original.reset();
  EXPECT_EQ(finished->digestText(), md5Text("message xyz"));
}

}  // namespace
}  // namespace vorlix
