#include "engine/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#else
#include <cpuid.h>
#endif

namespace vorlix {
namespace {

// The registers eax, ebx, ecx, edx of a CPUID leaf; false when the processor has no such leaf.
bool cpuid(unsigned leaf, unsigned sub, unsigned r[4]) {
#if defined(_MSC_VER) && !defined(__clang__)
  int v[4];
  __cpuid(v, static_cast<int>(leaf & 0x80000000u));
  if (static_cast<unsigned>(v[0]) < leaf) return false;
  __cpuidex(v, static_cast<int>(leaf), static_cast<int>(sub));
  for (int i = 0; i < 4; ++i) r[i] = static_cast<unsigned>(v[i]);
  return true;
#else
  return __get_cpuid_count(leaf, sub, &r[0], &r[1], &r[2], &r[3]) != 0;
#endif
}

// The register state the system saves and restores (XCR0); 0 where XGETBV is not to be used.
unsigned long long savedRegisterState() {
  unsigned r[4];
  if (!cpuid(1, 0, r) || (r[2] & (1u << 27)) == 0) return 0;  // OSXSAVE
#if defined(_MSC_VER) && !defined(__clang__)
  return _xgetbv(0);
#else
  unsigned low, high;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return static_cast<unsigned long long>(high) << 32 | low;
#endif
}

}  // namespace

bool cpuHasShaExtensions() {
  unsigned r[4];
  if (!cpuid(1, 0, r)) return false;
  const bool ssse3 = (r[2] & (1u << 9)) != 0, sse41 = (r[2] & (1u << 19)) != 0;
  if (!ssse3 || !sse41) return false;
  if (!cpuid(7, 0, r)) return false;
  return (r[1] & (1u << 29)) != 0;
}

bool cpuHasAvx2AndBmi2() {
  constexpr unsigned long long kSseAndAvxState = 0x6;
  if ((savedRegisterState() & kSseAndAvxState) != kSseAndAvxState) return false;
  unsigned r[4];
  if (!cpuid(1, 0, r) || (r[2] & (1u << 28)) == 0) return false;  // AVX
  if (!cpuid(7, 0, r)) return false;
  const bool avx2 = (r[1] & (1u << 5)) != 0, bmi2 = (r[1] & (1u << 8)) != 0;
  return avx2 && bmi2;
}

}  // namespace vorlix

#else

namespace vorlix {

bool cpuHasShaExtensions() { return false; }
bool cpuHasAvx2AndBmi2() { return false; }

}  // namespace vorlix

#endif
