// One SHA-512 round, shared by its block functions. The callers rotate the names of the eight
// working words instead of moving them; bc carries b ^ c, which is the a ^ b of the round before.
#pragma once
#include <cstdint>

namespace vorlix::sha512_round {

// Inlined into each block function, whatever its size, so the working words stay in registers
// and take that function's instructions.
#if defined(__GNUC__) || defined(__clang__)
#define VORLIX_ROUND_INLINE __attribute__((always_inline)) inline
#elif defined(_MSC_VER)
#define VORLIX_ROUND_INLINE __forceinline
#else
#define VORLIX_ROUND_INLINE inline
#endif

VORLIX_ROUND_INLINE uint64_t rotr(uint64_t x, int s) { return (x >> s) | (x << (64 - s)); }

// Keeps the compiler from regrouping a sum: the order below puts the last-ready term last, which
// shortens the rounds' chain of dependent steps by a fifth.
#if defined(__GNUC__) || defined(__clang__)
#define VORLIX_KEEP(x) __asm__("" : "+r"(x))
#else
#define VORLIX_KEEP(x) (void)0
#endif

// kPinned: with the sums in that order, which pays where the rotates are BMI2's (no copies).
template <bool kPinned>
VORLIX_ROUND_INLINE void step(uint64_t a, uint64_t b, uint64_t& d, uint64_t e, uint64_t f,
                              uint64_t g, uint64_t& h, uint64_t& bc, uint64_t kw) {
  const uint64_t ch = g ^ (e & (f ^ g));
  const uint64_t sigma1 = rotr(e, 14) ^ rotr(e, 18) ^ rotr(e, 41);
  const uint64_t ab = a ^ b;
  const uint64_t maj = (ab & bc) ^ b;
  const uint64_t sigma0 = rotr(a, 28) ^ rotr(a, 34) ^ rotr(a, 39);
  bc = ab;
  if (!kPinned) {
    const uint64_t t1 = h + kw + ch + sigma1;
    d += t1;
    h = t1 + sigma0 + maj;
    return;
  }
  const uint64_t hw = h + kw;
  uint64_t next = d + hw;  // the next e
  VORLIX_KEEP(next);
  next += ch;
  VORLIX_KEEP(next);
  d = next + sigma1;
  uint64_t t1 = hw + ch;
  VORLIX_KEEP(t1);
  t1 += sigma1;
  VORLIX_KEEP(t1);
  t1 += maj;
  VORLIX_KEEP(t1);
  h = t1 + sigma0;
}

// The eight working words of a block's rounds, and b ^ c.
struct Working {
  uint64_t a, b, c, d, e, f, g, h, bc;
  VORLIX_ROUND_INLINE explicit Working(const uint64_t state[8])
      : a(state[0]),
        b(state[1]),
        c(state[2]),
        d(state[3]),
        e(state[4]),
        f(state[5]),
        g(state[6]),
        h(state[7]),
        bc(b ^ c) {}
  // The block's rounds are done: they go into the state.
  VORLIX_ROUND_INLINE void addTo(uint64_t state[8]) const {
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
  }
};

// Eight rounds on eight words of the schedule, each with its round constant added: words t and
// t + 1 at wk[t / 2 * kPairStride], and the next one.
template <bool kPinned, int kPairStride = 2>
VORLIX_ROUND_INLINE void eight(uint64_t& a, uint64_t& b, uint64_t& c, uint64_t& d, uint64_t& e,
                               uint64_t& f, uint64_t& g, uint64_t& h, uint64_t& bc,
                               const uint64_t* wk) {
  constexpr int s = kPairStride;
  step<kPinned>(a, b, d, e, f, g, h, bc, wk[0]);
  step<kPinned>(h, a, c, d, e, f, g, bc, wk[1]);
  step<kPinned>(g, h, b, c, d, e, f, bc, wk[s]);
  step<kPinned>(f, g, a, b, c, d, e, bc, wk[s + 1]);
  step<kPinned>(e, f, h, a, b, c, d, bc, wk[2 * s]);
  step<kPinned>(d, e, g, h, a, b, c, bc, wk[2 * s + 1]);
  step<kPinned>(c, d, f, g, h, a, b, bc, wk[3 * s]);
  step<kPinned>(b, c, e, f, g, h, a, bc, wk[3 * s + 1]);
}

template <bool kPinned, int kPairStride = 2>
VORLIX_ROUND_INLINE void eight(Working& w, const uint64_t* wk) {
  eight<kPinned, kPairStride>(w.a, w.b, w.c, w.d, w.e, w.f, w.g, w.h, w.bc, wk);
}

// All 80 rounds on the schedule's words with their constants, into the state.
template <bool kPinned, int kPairStride = 2>
VORLIX_ROUND_INLINE void rounds(uint64_t state[8], const uint64_t* wk) {
  Working w(state);
  for (int t = 0; t < 80; t += 16) {
    eight<kPinned, kPairStride>(w, wk + t / 2 * kPairStride);
    eight<kPinned, kPairStride>(w, wk + (t + 8) / 2 * kPairStride);
  }
  w.addTo(state);
}

}  // namespace vorlix::sha512_round

#undef VORLIX_KEEP
#undef VORLIX_ROUND_INLINE
