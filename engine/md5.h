// MD5 (RFC 1321): Md5 h; h.update(data, size); Digest d = h.finish(); over a pure block function.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/block_hash.h"

namespace vorlix {

// Processes whole 64-byte blocks.
void md5Blocks(uint32_t state[4], const uint8_t* blocks, size_t count);

struct Md5Traits {
  using Word = uint32_t;
  static constexpr size_t kWords = 4, kBlockBytes = 64, kLengthBytes = 8;
  static constexpr bool kBigEndian = false;
  static constexpr DigestKind kKind = DigestKind::Md5;
  static constexpr uint32_t kStart[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  static BlockFunction<uint32_t> bestBlocks() { return md5Blocks; }
};
using Md5 = BlockHash<Md5Traits>;

}  // namespace vorlix
