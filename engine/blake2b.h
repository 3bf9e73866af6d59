// BLAKE2b-512 (RFC 7693), unkeyed, 64 bytes of digest: Blake2b h; h.update(data, size);
// Digest d = h.finish(); over a pure compression function.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/vocabulary.h"

namespace vorlix {

// Mixes one 128-byte block into h; t is the count of bytes so far, this block's included, as
// two words (low first), and last marks the final block.
void blake2bCompress(uint64_t h[8], const uint8_t block[128], const uint64_t t[2], bool last);

class Blake2b {
 public:
  static constexpr DigestKind kKind = DigestKind::Blake2b;
  Blake2b();
  void update(const void* data, size_t size);
  // The digest of everything added so far; the object itself goes on as it was.
  Digest finish() const;

 private:
  uint64_t h_[8];
  uint64_t t_[2] = {0, 0};  // the bytes compressed so far, low word first
  // The block not yet compressed: the last one is compressed only at finish, with its mark.
  uint8_t buffer_[128] = {};
  size_t used_ = 0;
};

}  // namespace vorlix
