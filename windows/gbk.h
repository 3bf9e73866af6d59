// Character steps through the GBK texts of the About page and its style sheet.
#pragma once
#include <cstddef>
#include <string_view>

namespace vorlix {

// Bytes of the character at pos: 2 for a lead byte followed by a trail byte (0x40..0xFE, not 0x7F),
// else 1, so a truncated or broken pair never swallows the ASCII byte after it.
inline std::size_t gbkCharLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x81 || lead > 0xFE || pos + 1 >= text.size()) return 1;
  const auto trail = static_cast<unsigned char>(text[pos + 1]);
  return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

}  // namespace vorlix
