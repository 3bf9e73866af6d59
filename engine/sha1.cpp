#include "engine/sha1.h"

#include <cstring>

namespace vorlix {
namespace {

inline uint32_t rotl(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

inline uint32_t loadBig(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

inline void storeBig(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}

}  // namespace

void sha1BlocksPortable(uint32_t h[5], const uint8_t* blocks, size_t count) {
  for (; count != 0; --count, blocks += 64) {
    uint32_t w[16];
    for (int i = 0; i < 16; ++i) w[i] = loadBig(blocks + 4 * i);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    // The schedule lives in a ring of 16 words.
    auto next = [&w](int t) {
      const uint32_t v = rotl(w[(t + 13) & 15] ^ w[(t + 8) & 15] ^ w[(t + 2) & 15] ^ w[t & 15], 1);
      w[t & 15] = v;
      return v;
    };
    auto step = [&](uint32_t f, uint32_t k, uint32_t x) {
      const uint32_t t = rotl(a, 5) + f + e + k + x;
      e = d;
      d = c;
      c = rotl(b, 30);
      b = a;
      a = t;
    };
    for (int t = 0; t < 16; ++t) step(d ^ (b & (c ^ d)), 0x5a827999, w[t]);
    for (int t = 16; t < 20; ++t) step(d ^ (b & (c ^ d)), 0x5a827999, next(t));
    for (int t = 20; t < 40; ++t) step(b ^ c ^ d, 0x6ed9eba1, next(t));
    for (int t = 40; t < 60; ++t) step((b & c) | (d & (b | c)), 0x8f1bbcdc, next(t));
    for (int t = 60; t < 80; ++t) step(b ^ c ^ d, 0xca62c1d6, next(t));
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
  }
}

Sha1Blocks sha1BestBlocks() {
  static const Sha1Blocks chosen = cpuHasShaExtensions() ? sha1BlocksShaNi : sha1BlocksPortable;
  return chosen;
}

void sha1Init(Sha1Context& context, Sha1Blocks blocks) {
  context.h[0] = 0x67452301;
  context.h[1] = 0xefcdab89;
  context.h[2] = 0x98badcfe;
  context.h[3] = 0x10325476;
  context.h[4] = 0xc3d2e1f0;
  context.length = 0;
  std::memset(context.block, 0, sizeof context.block);
  context.blocks = blocks;
}

void sha1Update(Sha1Context& context, const void* data, size_t size) {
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

void sha1Final(Sha1Context& context, uint8_t digest[20]) {
  const uint64_t bits = context.length * 8;
  const size_t used = context.length & 63;
  static const uint8_t kPadding[64] = {0x80};
  sha1Update(context, kPadding, used < 56 ? 56 - used : 120 - used);
  uint8_t tail[8];
  storeBig(tail, uint32_t(bits >> 32));
  storeBig(tail + 4, uint32_t(bits));
  sha1Update(context, tail, 8);
  for (int i = 0; i < 5; ++i) storeBig(digest + 4 * i, context.h[i]);
}

}  // namespace vorlix
