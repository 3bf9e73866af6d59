// SHA-256 and SHA-224 (FIPS 180-4), on one block function picked once for this processor:
// Sha256 h; h.update(data, size); Digest d = h.finish();
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/block_hash.h"
#include "engine/cpu_features.h"

namespace vorlix {

// Process whole 64-byte blocks. Plain C++, runs everywhere:
void sha256BlocksPortable(uint32_t h[8], const uint8_t* blocks, size_t count);
// The x86 SHA extensions; call only where cpuHasShaExtensions() is true.
void sha256BlocksShaNi(uint32_t h[8], const uint8_t* blocks, size_t count);
// The fastest of them this processor runs, picked on first use.
BlockFunction<uint32_t> sha256BestBlocks();

struct Sha256Traits {
  using Word = uint32_t;
  static constexpr size_t kWords = 8, kBlockBytes = 64, kLengthBytes = 8;
  static constexpr bool kBigEndian = true;
  static constexpr DigestKind kKind = DigestKind::Sha256;
  // The first 32 bits of the fractional parts of the square roots of the first 8 primes.
  static constexpr uint32_t kStart[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  static BlockFunction<uint32_t> bestBlocks() { return sha256BestBlocks(); }
};
using Sha256 = BlockHash<Sha256Traits>;

// SHA-256's blocks from another start, the digest its first 28 bytes.
struct Sha224Traits : Sha256Traits {
  static constexpr DigestKind kKind = DigestKind::Sha224;
  static constexpr uint32_t kStart[8] = {0xc1059ed8, 0x367cd507, 0x3070dd17, 0xf70e5939,
                                         0xffc00b31, 0x68581511, 0x64f98fa7, 0xbefa4fa4};
};
using Sha224 = BlockHash<Sha224Traits>;

}  // namespace vorlix
