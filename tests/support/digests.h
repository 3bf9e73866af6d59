// Digests of bytes for expected values, by the program's own hashes (their vectors are checked in
// md5_test, sha1_test and sha256_test), as lower-case hex.
#pragma once
#include <cstdint>
#include <string>

#include "base/text.h"
#include "engine/md5_hasher.h"
#include "engine/sha1.h"
#include "engine/sha256.h"

namespace vorlix::test {

inline std::string md5Text(const std::string& bytes) {
  Md5Hasher hasher;
  hasher.reset();
  hasher.updateBytes(bytes);
  hasher.finish();
  return hasher.digestText();
}

inline std::string sha1Text(const std::string& bytes, Sha1Blocks blocks = sha1BlocksPortable) {
  Sha1Context context;
  sha1Init(context, blocks);
  sha1Update(context, bytes.data(), bytes.size());
  uint8_t digest[20];
  sha1Final(context, digest);
  return hexText(digest, sizeof digest);
}

inline std::string sha256Text(const std::string& bytes,
                              Sha256Blocks blocks = sha256BlocksPortable) {
  Sha256Context context;
  sha256Init(context, blocks);
  sha256Update(context, bytes.data(), bytes.size());
  uint8_t digest[32];
  sha256Final(context, digest);
  return hexText(digest, sizeof digest);
}

}  // namespace vorlix::test
