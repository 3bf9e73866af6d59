#include "engine/blake2b.h"

#include <cstring>

#include "engine/sha512.h"

namespace vorlix {
namespace {

// SHA-512's start words.
constexpr const uint64_t (&kStart)[8] = Sha512Traits::kStart;

// The order of the message words in each round; rounds 10 and 11 take rows 0 and 1 again.
constexpr uint8_t kSigma[10][16] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
    {11, 8, 12, 0, 5, 2, 15, 13, 10, 14, 3, 6, 7, 1, 9, 4},
    {7, 9, 3, 1, 13, 12, 11, 14, 2, 6, 5, 10, 4, 0, 15, 8},
    {9, 0, 5, 7, 2, 4, 10, 15, 14, 1, 11, 12, 6, 8, 3, 13},
    {2, 12, 6, 10, 0, 11, 8, 3, 4, 13, 7, 5, 15, 14, 1, 9},
    {12, 5, 1, 15, 14, 13, 4, 10, 0, 7, 6, 3, 9, 2, 8, 11},
    {13, 11, 7, 14, 12, 1, 3, 9, 5, 0, 15, 4, 8, 6, 2, 10},
    {6, 15, 14, 9, 11, 3, 0, 8, 12, 2, 13, 7, 1, 4, 10, 5},
    {10, 2, 8, 4, 7, 6, 1, 5, 15, 11, 9, 14, 3, 12, 13, 0},
};

// The rounds' loop unrolled, so that each round's order of the message words is known when
// compiled: a third faster.
#if defined(__clang__)
#define VORLIX_EVERY_ROUND _Pragma("clang loop unroll(full)")
#elif defined(__GNUC__)
#define VORLIX_EVERY_ROUND _Pragma("GCC unroll 12")
#else
#define VORLIX_EVERY_ROUND
#endif

inline uint64_t rotr(uint64_t x, int s) { return (x >> s) | (x << (64 - s)); }

inline uint64_t loadLittle(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

inline void mix(uint64_t& a, uint64_t& b, uint64_t& c, uint64_t& d, uint64_t x, uint64_t y) {
  a += b + x;
  d = rotr(d ^ a, 32);
  c += d;
  b = rotr(b ^ c, 24);
  a += b + y;
  d = rotr(d ^ a, 16);
  c += d;
  b = rotr(b ^ c, 63);
}

}  // namespace

void blake2bCompress(uint64_t h[8], const uint8_t block[128], const uint64_t t[2], bool last) {
  uint64_t m[16];
  for (int i = 0; i < 16; ++i) m[i] = loadLittle(block + 8 * i);
  uint64_t v[16];
  for (int i = 0; i < 8; ++i) {
    v[i] = h[i];
    v[i + 8] = kStart[i];
  }
  v[12] ^= t[0];
  v[13] ^= t[1];
  if (last) v[14] = ~v[14];
  VORLIX_EVERY_ROUND
  for (int round = 0; round < 12; ++round) {
    const uint8_t* s = kSigma[round % 10];
    mix(v[0], v[4], v[8], v[12], m[s[0]], m[s[1]]);
    mix(v[1], v[5], v[9], v[13], m[s[2]], m[s[3]]);
    mix(v[2], v[6], v[10], v[14], m[s[4]], m[s[5]]);
    mix(v[3], v[7], v[11], v[15], m[s[6]], m[s[7]]);
    mix(v[0], v[5], v[10], v[15], m[s[8]], m[s[9]]);
    mix(v[1], v[6], v[11], v[12], m[s[10]], m[s[11]]);
    mix(v[2], v[7], v[8], v[13], m[s[12]], m[s[13]]);
    mix(v[3], v[4], v[9], v[14], m[s[14]], m[s[15]]);
  }
  for (int i = 0; i < 8; ++i) h[i] ^= v[i] ^ v[i + 8];
}

Blake2b::Blake2b() {
  std::memcpy(h_, kStart, sizeof h_);
  // The parameter block's first word: 64 bytes of digest, no key, fan-out and depth 1.
  h_[0] ^= 0x01010000 ^ 64;
}

void Blake2b::update(const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size != 0) {
    // A full buffer waits until more bytes show it was not the last block.
    if (used_ == sizeof buffer_) {
      t_[0] += sizeof buffer_;
      if (t_[0] < sizeof buffer_) ++t_[1];
      blake2bCompress(h_, buffer_, t_, false);
      used_ = 0;
    }
    if (used_ == 0) {
      // Whole blocks straight from the caller's bytes, all but one that may be the last.
      while (size > sizeof buffer_) {
        t_[0] += sizeof buffer_;
        if (t_[0] < sizeof buffer_) ++t_[1];
        blake2bCompress(h_, bytes, t_, false);
        bytes += sizeof buffer_;
        size -= sizeof buffer_;
      }
    }
    const size_t now = size < sizeof buffer_ - used_ ? size : sizeof buffer_ - used_;
    std::memcpy(buffer_ + used_, bytes, now);
    used_ += now;
    bytes += now;
    size -= now;
  }
}

Digest Blake2b::finish() const {
  uint64_t h[8], t[2] = {t_[0] + used_, t_[1]};
  if (t[0] < used_) ++t[1];
  std::memcpy(h, h_, sizeof h);
  uint8_t last[128] = {};
  std::memcpy(last, buffer_, used_);
  blake2bCompress(h, last, t, true);
  Digest digest;
  digest.kind = DigestKind::Blake2b;
  for (int i = 0; i < 8; ++i) block_words::storeLittle(digest.bytes.data() + 8 * i, h[i]);
  return digest;
}

#undef VORLIX_EVERY_ROUND

}  // namespace vorlix
