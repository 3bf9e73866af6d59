// SHA-512 and SHA-384 (FIPS 180-4), on one block function picked once for this processor:
// Sha512 h; h.update(data, size); Digest d = h.finish();
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/block_hash.h"
#include "engine/cpu_features.h"

namespace vorlix {

// Process whole 128-byte blocks. Plain C++, runs everywhere:
void sha512BlocksPortable(uint64_t h[8], const uint8_t* blocks, size_t count);
// The message schedule in AVX2 vectors beside the rounds; call only where cpuHasAvx2AndBmi2() is
// true.
void sha512BlocksAvx2(uint64_t h[8], const uint8_t* blocks, size_t count);
// The fastest of them this processor runs, picked on first use.
BlockFunction<uint64_t> sha512BestBlocks();

struct Sha512Traits {
  using Word = uint64_t;
  static constexpr size_t kWords = 8, kBlockBytes = 128, kLengthBytes = 16;
  static constexpr bool kBigEndian = true;
  static constexpr DigestKind kKind = DigestKind::Sha512;
  // The first 64 bits of the fractional parts of the square roots of the first 8 primes.
  static constexpr uint64_t kStart[8] = {
      0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b, 0xa54ff53a5f1d36f1,
      0x510e527fade682d1, 0x9b05688c2b3e6c1f, 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179,
  };
  static BlockFunction<uint64_t> bestBlocks() { return sha512BestBlocks(); }
};
using Sha512 = BlockHash<Sha512Traits>;

// SHA-512's blocks from another start (the 9th to 16th primes), the digest its first 48 bytes.
struct Sha384Traits : Sha512Traits {
  static constexpr DigestKind kKind = DigestKind::Sha384;
  static constexpr uint64_t kStart[8] = {
      0xcbbb9d5dc1059ed8, 0x629a292a367cd507, 0x9159015a3070dd17, 0x152fecd8f70e5939,
      0x67332667ffc00b31, 0x8eb44a8768581511, 0xdb0c2e0d64f98fa7, 0x47b5481dbefa4fa4,
  };
};
using Sha384 = BlockHash<Sha384Traits>;

}  // namespace vorlix
