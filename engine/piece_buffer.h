// Room for one piece of a file inside a reusable buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorlix {

// What a buffer holds for a piece of `size` bytes on a page boundary.
inline size_t alignedPieceBytes(size_t size) { return size + 4096; }

// The first of `size` bytes inside `buffer`, on a page boundary: the system copies file data
// into a buffer that is not cache-line aligned several times slower.
inline uint8_t* alignedPiece(std::vector<uint8_t>& buffer, size_t size) {
  constexpr size_t kAlign = 4096;
  if (buffer.size() < alignedPieceBytes(size)) buffer.resize(alignedPieceBytes(size));
  const auto at = reinterpret_cast<std::uintptr_t>(buffer.data());
  return buffer.data() + (kAlign - at % kAlign) % kAlign;
}

}  // namespace vorlix
