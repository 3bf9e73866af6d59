// SHA-1 (FIPS 180-4): Sha1 h; h.update(data, size); Digest d = h.finish(); over a block function
// picked once for this processor.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/block_hash.h"
#include "engine/cpu_features.h"

namespace vorlix {

// Process whole 64-byte blocks. Plain C++, runs everywhere:
void sha1BlocksPortable(uint32_t h[5], const uint8_t* blocks, size_t count);
// The x86 SHA extensions; call only where cpuHasShaExtensions() is true.
void sha1BlocksShaNi(uint32_t h[5], const uint8_t* blocks, size_t count);
// The fastest of them this processor runs, picked on first use.
BlockFunction<uint32_t> sha1BestBlocks();

struct Sha1Traits {
  using Word = uint32_t;
  static constexpr size_t kWords = 5, kBlockBytes = 64, kLengthBytes = 8;
  static constexpr bool kBigEndian = true;
  static constexpr DigestKind kKind = DigestKind::Sha1;
  static constexpr uint32_t kStart[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476,
                                         0xc3d2e1f0};
  static BlockFunction<uint32_t> bestBlocks() { return sha1BestBlocks(); }
};
using Sha1 = BlockHash<Sha1Traits>;

}  // namespace vorlix
