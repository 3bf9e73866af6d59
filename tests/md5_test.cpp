#include "engine/md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/md5_hasher.h"

namespace vorlix {
namespace {

struct Vector {
  std::string message;
  const char* md5;
};

const std::vector<Vector>& rfc1321() {
  static const std::vector<Vector> vectors = {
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
  return vectors;
}

std::string md5Whole(const std::string& message) {
  Md5Hasher hasher;
  hasher.reset();
  hasher.updateBytes(message);
  hasher.finish();
  return hasher.digestText();
}

std::string md5Bytewise(const std::string& message) {
  Md5Hasher hasher;
  hasher.reset();
  for (char c : message) hasher.updateMemory(&c, 1);
  hasher.finish();
  return hasher.digestText();
}

std::string md5Split(const std::string& message, size_t at) {
  Md5Hasher hasher;
  hasher.reset();
  hasher.updateBytes(message.substr(0, at));
  hasher.updateBytes(message.substr(at));
  hasher.finish();
  return hasher.digestText();
}

TEST(Md5, RfcVectorsWholeBytewiseAndSplit) {
  for (const auto& v : rfc1321()) {
    SCOPED_TRACE(v.message);
    EXPECT_EQ(md5Whole(v.message), v.md5);
    EXPECT_EQ(md5Bytewise(v.message), v.md5);
    for (size_t at = 0; at <= v.message.size(); ++at) EXPECT_EQ(md5Split(v.message, at), v.md5);
  }
}

TEST(Md5, MillionAWholeBytewiseAndInUnevenPieces) {
  const std::string message(1000000, 'a');
  const char* expected = "7707d6ae4e027c70eea2a935c2296f21";
  EXPECT_EQ(md5Whole(message), expected);
  EXPECT_EQ(md5Bytewise(message), expected);
  Md5Hasher hasher;
  hasher.reset();
  size_t at = 0;
  for (size_t piece = 1; at < message.size(); piece = piece * 3 + 1) {
    const size_t n = std::min(piece % 70000, message.size() - at);
    hasher.updateMemory(message.data() + at, static_cast<int32_t>(n));
    at += n;
  }
  hasher.finish();
  EXPECT_EQ(hasher.digestText(), expected);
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
  EXPECT_EQ(reused.digestText(), md5Whole("message digest"));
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

TEST(Md5Hasher, CopyIsIndependent) {
  Md5Hasher original;
  original.reset();
  original.updateBytes("message ");
  std::unique_ptr<Md5Hasher> copy(original.copy());
  copy->updateBytes("digest");
  copy->finish();
  original.updateBytes("xyz");
  original.finish();
  EXPECT_EQ(copy->digestText(), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(original.digestText(), md5Whole("message xyz"));

  std::unique_ptr<Md5Hasher> finished(original.copy());
  EXPECT_EQ(finished->digestText(), original.digestText());
  original.reset();
  EXPECT_EQ(finished->digestText(), md5Whole("message xyz"));
}

TEST(Md5Hasher, TextIsLowerCaseHexWithLeadingZeros) {
  // "" has the digest bytes 0x00 and 0x04; every vector must give 32 of 0-9a-f.
  for (const auto& v : rfc1321()) {
    const std::string text = md5Whole(v.message);
    ASSERT_EQ(text.size(), 32u);
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace vorlix
