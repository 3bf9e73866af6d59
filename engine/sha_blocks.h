// What SHA-1 and SHA-256 share around their compression functions: big-endian words, the buffer
// of a block not yet whole, and the padding, over a context with h (the state), length (the bytes
// added so far), block (64 bytes) and blocks (the compression function, h and whole blocks).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace vorlix::sha_blocks {

inline uint32_t loadBig(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

inline void storeBig(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}

// Whole blocks go straight to the compression function; the rest waits in the context's block.
template <class Context>
void update(Context& context, const void* data, size_t size) {
  if (size == 0) return;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  const size_t used = context.length & 63;
  context.length += size;
  if (used != 0) {
    const size_t room = 64 - used;
    if (size < room) {
      std::memcpy(context.block + used, bytes, size);
      return;
    }
    std::memcpy(context.block + used, bytes, room);
    context.blocks(context.h, context.block, 1);
    bytes += room;
    size -= room;
  }
  const size_t whole = size / 64;
  if (whole != 0) context.blocks(context.h, bytes, whole);
  std::memcpy(context.block, bytes + whole * 64, size % 64);
}

// 0x80, zeros up to 56 bytes into a block, the length in bits as 8 big-endian bytes; then the
// state's words, big-endian, are the digest.
template <class Context>
void finish(Context& context, uint8_t* digest) {
  const uint64_t bits = context.length * 8;
  const size_t used = context.length & 63;
  static const uint8_t kPadding[64] = {0x80};
  update(context, kPadding, used < 56 ? 56 - used : 120 - used);
  uint8_t tail[8];
  storeBig(tail, uint32_t(bits >> 32));
  storeBig(tail + 4, uint32_t(bits));
  update(context, tail, 8);
  for (size_t i = 0; i < std::size(context.h); ++i) storeBig(digest + 4 * i, context.h[i]);
}

}  // namespace vorlix::sha_blocks
