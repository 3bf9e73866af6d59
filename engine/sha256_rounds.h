// The round constants of SHA-256, shared by its block functions: the first 32 bits of the
// fractional parts of the cube roots of the first 64 primes.
#pragma once
#include <cstdint>

namespace vorlix {

// 16-byte aligned, so the accelerated function loads four at a time.
alignas(16) extern const uint32_t kSha256Rounds[64];

}  // namespace vorlix
