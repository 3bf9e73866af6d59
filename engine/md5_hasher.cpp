#include "engine/md5_hasher.h"

#include <limits>

#include "base/text.h"

namespace vorlix {

Md5Hasher* Md5Hasher::copy() const { return new Md5Hasher(*this); }

void Md5Hasher::reset() {
  MD5Init(&context);
  hexDigest.clear();
}

void Md5Hasher::updateMemory(const void* address, int32_t length) {
  // Anything else would read outside the caller's bytes.
  if (length < 0 || (address == nullptr && length != 0)) return;
  MD5Update(&context, address, static_cast<uint32_t>(length));
}

void Md5Hasher::updateBytes(const std::string& bytes) {
  const char* data = bytes.empty() ? nullptr : bytes.data();
  size_t left = bytes.size();
  // The primitive counts in 32 bits; a longer string goes over in several calls.
  constexpr size_t kMost = std::numeric_limits<uint32_t>::max() & ~size_t(63);
  do {
    const size_t now = left < kMost ? left : kMost;
    MD5Update(&context, data, static_cast<uint32_t>(now));
    if (data != nullptr) data += now;
    left -= now;
  } while (left != 0);
}

void Md5Hasher::finish() {
  MD5Final(&context);
  hexDigest = hexText(context.digest, sizeof context.digest);
}

std::string Md5Hasher::digestText() const { return hexDigest; }

}  // namespace vorlix
