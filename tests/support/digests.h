// Digests of bytes for expected values, by the program's own hashes (their vectors are checked in
// hash_test), as lower-case hex.
#pragma once
#include <cstdint>
#include <string>

#include "base/text.h"
#include "base/vocabulary.h"
#include "engine/md5.h"
#include "engine/sha1.h"
#include "engine/sha256.h"
#include "engine/sha512.h"

namespace vorlix::test {

inline std::string hexOf(const Digest& digest) { return hexText(digest.data(), digest.size()); }

// The digest of the bytes by a hash object, made with these arguments.
template <class Hash, class... Made>
std::string digestText(const std::string& bytes, Made... made) {
  Hash hash(made...);
  hash.update(bytes.data(), bytes.size());
  return hexOf(hash.finish());
}

inline std::string md5Text(const std::string& bytes) { return digestText<Md5>(bytes); }

inline std::string sha1Text(const std::string& bytes,
                            BlockFunction<uint32_t> blocks = sha1BlocksPortable) {
  return digestText<Sha1>(bytes, blocks);
}

inline std::string sha256Text(const std::string& bytes,
                              BlockFunction<uint32_t> blocks = sha256BlocksPortable) {
  return digestText<Sha256>(bytes, blocks);
}

inline std::string sha512Text(const std::string& bytes) { return digestText<Sha512>(bytes); }

}  // namespace vorlix::test
