// SHA-1 (FIPS 180-1): a context, init/update/final and a pure block function.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/cpu_features.h"

namespace vorlix {

// Processes whole 64-byte blocks.
using Sha1Blocks = void (*)(uint32_t h[5], const uint8_t* blocks, size_t count);

// Plain C++, runs everywhere.
void sha1BlocksPortable(uint32_t h[5], const uint8_t* blocks, size_t count);
// The x86 SHA extensions; call only where cpuHasShaExtensions() is true.
void sha1BlocksShaNi(uint32_t h[5], const uint8_t* blocks, size_t count);
// The fastest block function this CPU runs, picked once on first use.
Sha1Blocks sha1BestBlocks();

struct Sha1Context {
  uint32_t h[5];
  uint64_t length;  // bytes added so far
  uint8_t block[64];
  Sha1Blocks blocks;
};

void sha1Init(Sha1Context& context, Sha1Blocks blocks = sha1BestBlocks());
void sha1Update(Sha1Context& context, const void* data, size_t size);
void sha1Final(Sha1Context& context, uint8_t digest[20]);

}  // namespace vorlix
