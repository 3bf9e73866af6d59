// The SHA-1 block function on the x86 SHA extensions. Only this function is compiled for them,
// so the rest of the program still runs on processors without.
#include "engine/sha1.h"

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#if defined(_MSC_VER) && !defined(__clang__)
// MSVC compiles the intrinsics without a target of their own.
#define VORLIX_SHA_TARGET
#else
#define VORLIX_SHA_TARGET __attribute__((target("sha,sse4.1")))
#endif
#include <immintrin.h>

namespace vorlix {

#define SHA1_LOAD(i) \
  _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * (i))), byteSwap)

// Four rounds with the schedule of the next words worked out alongside.
#define SHA1_FOUR_ROUNDS(eCur, eOther, mCur, mNext, mAfter, mPrev, f) \
  eCur = _mm_sha1nexte_epu32(eCur, mCur);                             \
  eOther = abcd;                                                      \
  mNext = _mm_sha1msg2_epu32(mNext, mCur);                            \
  abcd = _mm_sha1rnds4_epu32(abcd, eCur, f);                          \
  mPrev = _mm_sha1msg1_epu32(mPrev, mCur);                            \
  mAfter = _mm_xor_si128(mAfter, mCur);

VORLIX_SHA_TARGET void sha1BlocksShaNi(uint32_t h[5], const uint8_t* blocks, size_t count) {
  const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h)), 0x1b);
  __m128i e0 = _mm_set_epi32(static_cast<int>(h[4]), 0, 0, 0);
  __m128i e1;
  for (; count != 0; --count, blocks += 64) {
    const __m128i abcdSaved = abcd, eSaved = e0;
    __m128i m0 = SHA1_LOAD(0);
    e0 = _mm_add_epi32(e0, m0);
    e1 = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, e0, 0);

    __m128i m1 = SHA1_LOAD(1);
    e1 = _mm_sha1nexte_epu32(e1, m1);
    e0 = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, e1, 0);
    m0 = _mm_sha1msg1_epu32(m0, m1);

    __m128i m2 = SHA1_LOAD(2);
    e0 = _mm_sha1nexte_epu32(e0, m2);
    e1 = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, e0, 0);
    m1 = _mm_sha1msg1_epu32(m1, m2);
    m0 = _mm_xor_si128(m0, m2);

    __m128i m3 = SHA1_LOAD(3);
    SHA1_FOUR_ROUNDS(e1, e0, m3, m0, m1, m2, 0)  // rounds 12..15
    SHA1_FOUR_ROUNDS(e0, e1, m0, m1, m2, m3, 0)
    SHA1_FOUR_ROUNDS(e1, e0, m1, m2, m3, m0, 1)  // rounds 20..
    SHA1_FOUR_ROUNDS(e0, e1, m2, m3, m0, m1, 1)
    SHA1_FOUR_ROUNDS(e1, e0, m3, m0, m1, m2, 1)
    SHA1_FOUR_ROUNDS(e0, e1, m0, m1, m2, m3, 1)
    SHA1_FOUR_ROUNDS(e1, e0, m1, m2, m3, m0, 1)
    SHA1_FOUR_ROUNDS(e0, e1, m2, m3, m0, m1, 2)  // rounds 40..
    SHA1_FOUR_ROUNDS(e1, e0, m3, m0, m1, m2, 2)
    SHA1_FOUR_ROUNDS(e0, e1, m0, m1, m2, m3, 2)
    SHA1_FOUR_ROUNDS(e1, e0, m1, m2, m3, m0, 2)
    SHA1_FOUR_ROUNDS(e0, e1, m2, m3, m0, m1, 2)
    SHA1_FOUR_ROUNDS(e1, e0, m3, m0, m1, m2, 3)  // rounds 60..
    SHA1_FOUR_ROUNDS(e0, e1, m0, m1, m2, m3, 3)
    SHA1_FOUR_ROUNDS(e1, e0, m1, m2, m3, m0, 3)
    // The last two groups need no further schedule.
    e0 = _mm_sha1nexte_epu32(e0, m2);
    e1 = abcd;
    m3 = _mm_sha1msg2_epu32(m3, m2);
    abcd = _mm_sha1rnds4_epu32(abcd, e0, 3);

    e1 = _mm_sha1nexte_epu32(e1, m3);
    e0 = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, e1, 3);

    e0 = _mm_sha1nexte_epu32(e0, eSaved);
    abcd = _mm_add_epi32(abcd, abcdSaved);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(h), _mm_shuffle_epi32(abcd, 0x1b));
  h[4] = static_cast<uint32_t>(_mm_extract_epi32(e0, 3));
}

#undef SHA1_LOAD
#undef SHA1_FOUR_ROUNDS
#undef VORLIX_SHA_TARGET

}  // namespace vorlix

#else

namespace vorlix {

void sha1BlocksShaNi(uint32_t h[5], const uint8_t* blocks, size_t count) {
  sha1BlocksPortable(h, blocks, count);
}

}  // namespace vorlix

#endif
