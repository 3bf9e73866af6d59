// libFuzzer target: hand_over::decode on any block from another program. Input: one byte that
// picks the identifier (0: ours; else ours with that byte mixed in), then the block. Whatever it
// takes is whole (no path empty, the count within the limit) and encodes to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/hand_over.h"
#include "check.h"

using vorlix::fuzz::check;
namespace hand_over = vorlix::hand_over;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uintptr_t identifier = hand_over::kIdentifier ^ (std::uintptr_t{data[0]} << 3);
  // At data + 1 the block is at an odd address, as it may be when another process copied it.
  const auto paths = hand_over::decode(identifier, data + 1, size - 1);
  if (!paths) return 0;
  check(identifier == hand_over::kIdentifier);
  check(!paths->empty() && paths->size() <= hand_over::kMaxPaths);
  for (const auto& path : *paths) check(!path.empty());
  const auto again = hand_over::encode(*paths);
  check(again.size() == size - 1 && std::memcmp(again.data(), data + 1, again.size()) == 0);
  return 0;
}
