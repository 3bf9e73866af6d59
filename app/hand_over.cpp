#include "app/hand_over.h"

#include <cstring>
#include <utility>

namespace vorlix::hand_over {
namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The block comes from another process at whatever address it was copied to.
char16_t unitAt(const unsigned char* bytes, std::size_t index) {
  char16_t unit;
  std::memcpy(&unit, bytes + index * sizeof unit, sizeof unit);
  return unit;
}

// The number of paths in a block of `units` units ending in a NUL, or 0 when it is not whole.
std::size_t pathCount(const unsigned char* bytes, std::size_t units) {
  std::size_t count = 0, length = 0;
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t unit = unitAt(bytes, i);
    if (unit == 0) {
      if (length == 0 || count == kMaxPaths) return 0;
      ++count;
      length = 0;
    } else if (isHighSurrogate(unit)) {
      if (i + 1 == units || !isLowSurrogate(unitAt(bytes, i + 1))) return 0;
      ++i;
      length += 2;
    } else if (isLowSurrogate(unit)) {
      return 0;
    } else {
      ++length;
    }
  }
  return count;
}

}  // namespace

std::vector<std::uint8_t> encode(const std::vector<std::u16string>& paths) {
  std::size_t units = 0;
  for (const std::u16string& path : paths) units += path.size() + 1;
  std::vector<std::uint8_t> bytes(units * sizeof(char16_t));
  std::uint8_t* at = bytes.data();
  for (const std::u16string& path : paths) {
    std::memcpy(at, path.data(), path.size() * sizeof(char16_t));
    at += (path.size() + 1) * sizeof(char16_t);  // the NUL is there already
  }
  return bytes;
}

std::optional<std::vector<std::u16string>> decode(std::uintptr_t identifier, const void* data,
                                                  std::size_t size) {
  if (identifier != kIdentifier || !data || size == 0 || size > kMaxBytes ||
      size % sizeof(char16_t) != 0)
    return std::nullopt;
  const auto* bytes = static_cast<const unsigned char*>(data);
  const std::size_t units = size / sizeof(char16_t);
  if (unitAt(bytes, units - 1) != 0) return std::nullopt;
  const std::size_t count = pathCount(bytes, units);
  if (count == 0) return std::nullopt;
  std::vector<std::u16string> paths;
  paths.reserve(count);
  std::size_t start = 0;
  for (std::size_t i = 0; i < units; ++i) {
    if (unitAt(bytes, i) != 0) continue;
    std::u16string path(i - start, u'\0');
    std::memcpy(path.data(), bytes + start * sizeof(char16_t), path.size() * sizeof(char16_t));
    paths.push_back(std::move(path));
    start = i + 1;
  }
  return paths;
}

}  // namespace vorlix::hand_over
