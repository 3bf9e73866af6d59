// MD5 (RFC 1321) primitives working in place on the platform's MD5_CTX record layout.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorlix {

struct MD5_CTX {
  uint32_t count[2];   // bit count, low word first
  uint32_t state[4];   // A, B, C, D
  uint8_t buffer[64];  // partial block
  uint8_t digest[16];  // set by MD5Final
};
static_assert(sizeof(MD5_CTX) == 104, "MD5_CTX is the platform's 104-byte record");
static_assert(offsetof(MD5_CTX, count) == 0, "count at 0");
static_assert(offsetof(MD5_CTX, state) == 8, "state at 8");
static_assert(offsetof(MD5_CTX, buffer) == 24, "buffer at 24");
static_assert(offsetof(MD5_CTX, digest) == 88, "digest at 88");

void MD5Init(MD5_CTX* context);
void MD5Update(MD5_CTX* context, const void* data, uint32_t length);
void MD5Final(MD5_CTX* context);

// Processes whole 64-byte blocks.
void md5Blocks(uint32_t state[4], const uint8_t* blocks, size_t count);

}  // namespace vorlix
