// MD5 of a byte stream handed over in pieces, as lower-case hex text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/md5.h"

namespace vorlix {

class Md5Hasher {
 public:
  Md5Hasher() = default;
  virtual ~Md5Hasher() = default;
  Md5Hasher(const Md5Hasher&) = default;
  Md5Hasher& operator=(const Md5Hasher&) = default;
  virtual Md5Hasher* copy() const;  // a new object with its own context and text

  virtual void reset();
  // A negative length, or a null address with a non-zero length, adds nothing.
  virtual void updateMemory(const void* address, int32_t length);
  virtual void updateBytes(const std::string& bytes);
  virtual void finish();
  virtual std::string digestText() const;

  MD5_CTX context{};
  std::string hexDigest;
};

}  // namespace vorlix
