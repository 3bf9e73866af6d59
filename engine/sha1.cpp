#include "engine/sha1.h"

#include <cstring>

#include "engine/sha_blocks.h"

namespace vorlix {
namespace {

inline uint32_t rotl(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

using sha_blocks::loadBig;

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
  sha_blocks::update(context, data, size);
}

void sha1Final(Sha1Context& context, uint8_t digest[20]) { sha_blocks::finish(context, digest); }

}  // namespace vorlix
