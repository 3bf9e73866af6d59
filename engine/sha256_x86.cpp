// The SHA-256 block function on the x86 SHA extensions. Only this function is compiled for them,
// so the rest of the program still runs on processors without.
#include "engine/sha256.h"

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#if defined(_MSC_VER) && !defined(__clang__)
// MSVC compiles the intrinsics without a target of their own.
#define VORLIX_SHA_TARGET
#else
#define VORLIX_SHA_TARGET __attribute__((target("sha,sse4.1")))
#endif
#include <immintrin.h>

#include "engine/sha2_rounds.h"

namespace vorlix {

#define SHA256_LOAD(i) \
  _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * (i))), byteSwap)

// Rounds 4i..4i+3 on the words m. Each sha256rnds2 makes the ABEF half from both halves, the
// old ABEF being the new CDGH: after the pair, abef and cdgh hold what their names say again.
#define SHA256_FOUR_ROUNDS(m, i)                                                                \
  wk = _mm_add_epi32(m, _mm_load_si128(reinterpret_cast<const __m128i*>(kSha256Rounds) + (i))); \
  cdgh = _mm_sha256rnds2_epu32(cdgh, abef, wk);                                                 \
  abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(wk, 0x0e));

// The next four words from the four before: mNext holds sha256msg1 of the words sixteen back.
#define SHA256_NEXT(mNext, mCur, mPrev) \
  mNext = _mm_sha256msg2_epu32(_mm_add_epi32(mNext, _mm_alignr_epi8(mCur, mPrev, 4)), mCur);

VORLIX_SHA_TARGET void sha256BlocksShaNi(uint32_t h[8], const uint8_t* blocks, size_t count) {
  const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
  // h holds a..h; the instructions want abef as {f, e, b, a} and cdgh as {h, g, d, c} from the
  // low lane up.
  const __m128i badc =
      _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h)), 0xb1);
  const __m128i hgfe =
      _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + 4)), 0x1b);
  __m128i abef = _mm_alignr_epi8(badc, hgfe, 8);
  __m128i cdgh = _mm_blend_epi16(hgfe, badc, 0xf0);
  __m128i wk;
  for (; count != 0; --count, blocks += 64) {
    const __m128i abefSaved = abef, cdghSaved = cdgh;
    __m128i m0 = SHA256_LOAD(0);
    SHA256_FOUR_ROUNDS(m0, 0)
    __m128i m1 = SHA256_LOAD(1);
    SHA256_FOUR_ROUNDS(m1, 1)
    m0 = _mm_sha256msg1_epu32(m0, m1);
    __m128i m2 = SHA256_LOAD(2);
    SHA256_FOUR_ROUNDS(m2, 2)
    m1 = _mm_sha256msg1_epu32(m1, m2);
    __m128i m3 = SHA256_LOAD(3);
    SHA256_FOUR_ROUNDS(m3, 3)
    SHA256_NEXT(m0, m3, m2)
    m2 = _mm_sha256msg1_epu32(m2, m3);
    SHA256_FOUR_ROUNDS(m0, 4)
    SHA256_NEXT(m1, m0, m3)
    m3 = _mm_sha256msg1_epu32(m3, m0);
    SHA256_FOUR_ROUNDS(m1, 5)
    SHA256_NEXT(m2, m1, m0)
    m0 = _mm_sha256msg1_epu32(m0, m1);
    SHA256_FOUR_ROUNDS(m2, 6)
    SHA256_NEXT(m3, m2, m1)
    m1 = _mm_sha256msg1_epu32(m1, m2);
    SHA256_FOUR_ROUNDS(m3, 7)
    SHA256_NEXT(m0, m3, m2)
    m2 = _mm_sha256msg1_epu32(m2, m3);
    SHA256_FOUR_ROUNDS(m0, 8)
    SHA256_NEXT(m1, m0, m3)
    m3 = _mm_sha256msg1_epu32(m3, m0);
    SHA256_FOUR_ROUNDS(m1, 9)
    SHA256_NEXT(m2, m1, m0)
    m0 = _mm_sha256msg1_epu32(m0, m1);
    SHA256_FOUR_ROUNDS(m2, 10)
    SHA256_NEXT(m3, m2, m1)
    m1 = _mm_sha256msg1_epu32(m1, m2);
    SHA256_FOUR_ROUNDS(m3, 11)
    SHA256_NEXT(m0, m3, m2)
    m2 = _mm_sha256msg1_epu32(m2, m3);
    SHA256_FOUR_ROUNDS(m0, 12)
    SHA256_NEXT(m1, m0, m3)
    m3 = _mm_sha256msg1_epu32(m3, m0);
    SHA256_FOUR_ROUNDS(m1, 13)
    SHA256_NEXT(m2, m1, m0)
    // Words 48..63 are the last: no further sha256msg1.
    SHA256_FOUR_ROUNDS(m2, 14)
    SHA256_NEXT(m3, m2, m1)
    SHA256_FOUR_ROUNDS(m3, 15)
    abef = _mm_add_epi32(abef, abefSaved);
    cdgh = _mm_add_epi32(cdgh, cdghSaved);
  }
  // {a, b, e, f} and {g, h, c, d} from the low lane up; their halves make a..d and e..h.
  const __m128i abefLanes = _mm_shuffle_epi32(abef, 0x1b);
  const __m128i ghcdLanes = _mm_shuffle_epi32(cdgh, 0xb1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(h), _mm_blend_epi16(abefLanes, ghcdLanes, 0xf0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(h + 4), _mm_alignr_epi8(ghcdLanes, abefLanes, 8));
}

#undef SHA256_LOAD
#undef SHA256_FOUR_ROUNDS
#undef SHA256_NEXT
#undef VORLIX_SHA_TARGET

}  // namespace vorlix

#else

namespace vorlix {

void sha256BlocksShaNi(uint32_t h[8], const uint8_t* blocks, size_t count) {
  sha256BlocksPortable(h, blocks, count);
}

}  // namespace vorlix

#endif
