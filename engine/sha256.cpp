#include "engine/sha256.h"

#include "engine/sha2_rounds.h"

namespace vorlix {

alignas(16) const uint32_t kSha256Rounds[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

namespace {

inline uint32_t rotr(uint32_t x, int s) { return (x >> s) | (x << (32 - s)); }

inline uint32_t loadBig(const uint8_t* p) { return block_words::loadBig<uint32_t>(p); }

// One round; the callers rotate the names of the eight working words instead of moving them.
inline void step(uint32_t a, uint32_t b, uint32_t c, uint32_t& d, uint32_t e, uint32_t f,
                 uint32_t g, uint32_t& h, uint32_t kw) {
  const uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + (g ^ (e & (f ^ g))) + kw;
  d += t1;
  h = t1 + (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) | (c & (a | b)));
}

}  // namespace

void sha256BlocksPortable(uint32_t h[8], const uint8_t* blocks, size_t count) {
  for (; count != 0; --count, blocks += 64) {
    uint32_t w[16];
    for (int i = 0; i < 16; ++i) w[i] = loadBig(blocks + 4 * i);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    // Rounds 0..15 take the block's words; each later group of 16 first works out its words in
    // the same ring of 16.
    for (int t = 0; t < 64; t += 16) {
      if (t != 0) {
        for (int i = 0; i < 16; ++i) {
          const uint32_t w15 = w[(i + 1) & 15], w2 = w[(i + 14) & 15];
          w[i] += (rotr(w15, 7) ^ rotr(w15, 18) ^ (w15 >> 3)) + w[(i + 9) & 15] +
                  (rotr(w2, 17) ^ rotr(w2, 19) ^ (w2 >> 10));
        }
      }
      const uint32_t* k = kSha256Rounds + t;
      for (int i = 0; i < 16; i += 8) {
        step(a, b, c, d, e, f, g, hh, k[i] + w[i]);
        step(hh, a, b, c, d, e, f, g, k[i + 1] + w[i + 1]);
        step(g, hh, a, b, c, d, e, f, k[i + 2] + w[i + 2]);
        step(f, g, hh, a, b, c, d, e, k[i + 3] + w[i + 3]);
        step(e, f, g, hh, a, b, c, d, k[i + 4] + w[i + 4]);
        step(d, e, f, g, hh, a, b, c, k[i + 5] + w[i + 5]);
        step(c, d, e, f, g, hh, a, b, k[i + 6] + w[i + 6]);
        step(b, c, d, e, f, g, hh, a, k[i + 7] + w[i + 7]);
      }
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += hh;
  }
}

BlockFunction<uint32_t> sha256BestBlocks() {
  static const BlockFunction<uint32_t> chosen =
      cpuHasShaExtensions() ? sha256BlocksShaNi : sha256BlocksPortable;
  return chosen;
}

}  // namespace vorlix
