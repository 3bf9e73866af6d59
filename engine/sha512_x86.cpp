// The SHA-512 block function with its message schedule in AVX2 vectors: two blocks at a time, one
// in each 128-bit half, while the rounds run on the scalar units with BMI2's rotates. Only this
// function is compiled for them, so the rest of the program still runs on processors without.
#include "engine/sha512.h"

#if defined(__x86_64__) || defined(_M_X64)
#if defined(_MSC_VER) && !defined(__clang__)
// MSVC compiles the intrinsics without a target of their own.
#define VORLIX_AVX2_TARGET
#else
#define VORLIX_AVX2_TARGET __attribute__((target("avx2,bmi2")))
#endif
#include <immintrin.h>

#include "engine/sha2_rounds.h"
#include "engine/sha512_round.h"

namespace vorlix {
namespace {

VORLIX_AVX2_TARGET inline __m256i sigma0(__m256i x) {
  // rotr 1 ^ rotr 8 ^ shr 7; rotr 8 moves whole bytes.
  const __m256i rotr8 = _mm256_setr_epi8(1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8, 1, 2,
                                         3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8);
  const __m256i r1 = _mm256_or_si256(_mm256_srli_epi64(x, 1), _mm256_slli_epi64(x, 63));
  return _mm256_xor_si256(_mm256_xor_si256(r1, _mm256_shuffle_epi8(x, rotr8)),
                          _mm256_srli_epi64(x, 7));
}

VORLIX_AVX2_TARGET inline __m256i sigma1(__m256i x) {
  // rotr 19 ^ rotr 61 ^ shr 6
  const __m256i r19 = _mm256_or_si256(_mm256_srli_epi64(x, 19), _mm256_slli_epi64(x, 45));
  const __m256i r61 = _mm256_or_si256(_mm256_srli_epi64(x, 61), _mm256_slli_epi64(x, 3));
  return _mm256_xor_si256(_mm256_xor_si256(r19, r61), _mm256_srli_epi64(x, 6));
}

// Words t, t + 1 of both blocks with their constants to wk[2t..2t+3]: the first block's, then
// the second's.
VORLIX_AVX2_TARGET inline void put(__m256i w, int t, uint64_t* wk) {
  const __m256i k = _mm256_broadcastsi128_si256(
      _mm_load_si128(reinterpret_cast<const __m128i*>(kSha512Rounds + t)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(wk + 2 * t), _mm256_add_epi64(w, k));
}

// w16 (words t - 16, t - 15) becomes words t, t + 1, from w14 (t - 14, t - 13), w8 and w6
// (t - 8 to t - 5) and w2 (t - 2, t - 1), in each half.
#define SHA512_NEXT(w16, w14, w8, w6, w2, t)                                             \
  w16 = _mm256_add_epi64(_mm256_add_epi64(w16, sigma0(_mm256_alignr_epi8(w14, w16, 8))), \
                         _mm256_add_epi64(_mm256_alignr_epi8(w6, w8, 8), sigma1(w2)));   \
  put(w16, t, wk);

}  // namespace

VORLIX_AVX2_TARGET void sha512BlocksAvx2(uint64_t h[8], const uint8_t* blocks, size_t count) {
  const __m256i byteSwap = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7,
                                            6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  // Stored unaligned: mingw-w64 cannot promise a 32-byte aligned stack on 64-bit Windows.
  uint64_t wk[160];
  while (count != 0) {
    // A last block alone goes through as its own second too, whose rounds are not run.
    const uint8_t* const second = count >= 2 ? blocks + 128 : blocks;
    __m256i w[8];
    for (int i = 0; i < 8; ++i) {
      const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * i));
      const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + 16 * i));
      w[i] = _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1),
                                 byteSwap);
      put(w[i], 2 * i, wk);
    }
    __m256i w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3], w4 = w[4], w5 = w[5], w6 = w[6], w7 = w[7];
    // The first block's rounds, with the schedule of both blocks 16 words ahead of them, so the
    // vector units work beside the scalar ones.
    uint64_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7],
             bc = b ^ c;
    for (int t = 0; t < 64; t += 16) {
      SHA512_NEXT(w0, w1, w4, w5, w7, t + 16)
      SHA512_NEXT(w1, w2, w5, w6, w0, t + 18)
      sha512_round::eight<true, 4>(a, b, c, d, e, f, g, hh, bc, wk + 2 * t);
      SHA512_NEXT(w2, w3, w6, w7, w1, t + 20)
      SHA512_NEXT(w3, w4, w7, w0, w2, t + 22)
      SHA512_NEXT(w4, w5, w0, w1, w3, t + 24)
      SHA512_NEXT(w5, w6, w1, w2, w4, t + 26)
      sha512_round::eight<true, 4>(a, b, c, d, e, f, g, hh, bc, wk + 2 * t + 16);
      SHA512_NEXT(w6, w7, w2, w3, w5, t + 28)
      SHA512_NEXT(w7, w0, w3, w4, w6, t + 30)
    }
    sha512_round::eight<true, 4>(a, b, c, d, e, f, g, hh, bc, wk + 128);
    sha512_round::eight<true, 4>(a, b, c, d, e, f, g, hh, bc, wk + 144);
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += hh;
    if (count == 1) break;
    sha512_round::rounds<true, 4>(h, wk + 2);
    blocks += 256;
    count -= 2;
  }
  _mm256_zeroupper();
}

#undef SHA512_NEXT
#undef VORLIX_AVX2_TARGET

}  // namespace vorlix

#else

namespace vorlix {

void sha512BlocksAvx2(uint64_t h[8], const uint8_t* blocks, size_t count) {
  sha512BlocksPortable(h, blocks, count);
}

}  // namespace vorlix

#endif
