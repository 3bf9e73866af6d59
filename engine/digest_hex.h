// Digest bytes as the lower-case hex text both hashers hand out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlix {

inline void appendDigestHex(std::string& text, const uint8_t* bytes, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  text.reserve(text.size() + 2 * count);
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
}

}  // namespace vorlix
