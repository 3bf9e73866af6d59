// The round constants of SHA-256 and SHA-512, shared by their block functions: the first 32 (64)
// bits of the fractional parts of the cube roots of the first 64 (80) primes.
#pragma once
#include <cstdint>

namespace vorlix {

// Aligned, so the vector functions load them whole.
alignas(16) extern const uint32_t kSha256Rounds[64];
alignas(32) extern const uint64_t kSha512Rounds[80];

}  // namespace vorlix
