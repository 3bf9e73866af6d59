// SHA-256 (FIPS 180-4): a context, init/update/final and a pure block function.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/cpu_features.h"

namespace vorlix {

// Processes whole 64-byte blocks.
using Sha256Blocks = void (*)(uint32_t h[8], const uint8_t* blocks, size_t count);

// Plain C++, runs everywhere.
void sha256BlocksPortable(uint32_t h[8], const uint8_t* blocks, size_t count);
// The x86 SHA extensions; call only where cpuHasShaExtensions() is true.
void sha256BlocksShaNi(uint32_t h[8], const uint8_t* blocks, size_t count);
// The fastest block function this CPU runs, picked once on first use.
Sha256Blocks sha256BestBlocks();

struct Sha256Context {
  uint32_t h[8];
  uint64_t length;  // bytes added so far
  uint8_t block[64];
  Sha256Blocks blocks;
};

void sha256Init(Sha256Context& context, Sha256Blocks blocks = sha256BestBlocks());
void sha256Update(Sha256Context& context, const void* data, size_t size);
void sha256Final(Sha256Context& context, uint8_t digest[32]);

}  // namespace vorlix
