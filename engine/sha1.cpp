#include "engine/sha1.h"

namespace vorlix {
namespace {

inline uint32_t rotl(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

inline uint32_t loadBig(const uint8_t* p) { return block_words::loadBig<uint32_t>(p); }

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

BlockFunction<uint32_t> sha1BestBlocks() {
  static const BlockFunction<uint32_t> chosen =
      cpuHasShaExtensions() ? sha1BlocksShaNi : sha1BlocksPortable;
  return chosen;
}

}  // namespace vorlix
