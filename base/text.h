// Byte-string helpers that respect double-byte characters of the system code page.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/vocabulary.h"

namespace vorlix {

// Tells whether a byte starts a two-byte character in the code page in use.
using IsLeadByte = bool (*)(unsigned char);

bool gbkLeadByte(unsigned char byte);         // code page 936: 0x81..0xFE
bool singleByteLeadByte(unsigned char byte);  // single-byte code pages: never

// Bytes of the GBK character at pos: 2 for a lead byte followed by a trail byte (0x40..0xFE, not
// 0x7F), else 1, so a truncated or broken pair never swallows the ASCII byte after it.
inline std::size_t gbkCharLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x81 || lead > 0xFE || pos + 1 >= text.size()) return 1;
  const auto trail = static_cast<unsigned char>(text[pos + 1]);
  return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

// Splits at every separator that starts on a character boundary; a trailing separator adds no
// empty member, a leading one or two in a row do.
std::vector<std::string> splitText(const std::string& text, const std::string& separator,
                                   IsLeadByte isLead);

// Last backslash-separated component of a path, as splitText gives it.
std::string fileNameOf(const std::string& path, IsLeadByte isLead);
// The same, as the part of the path it is.
std::string_view fileNameView(std::string_view path, IsLeadByte isLead);

// The path cut before its last backslash (a backslash that is a trail byte does not count);
// the whole path when it has none.
std::string directoryOf(const std::string& path, IsLeadByte isLead);

// Upper-cases ASCII a..z only.
std::string upperAscii(std::string text);

// A digest of the kind as hex text: exactly its number of hex digits, in either case.
bool isDigestText(DigestKind kind, std::string_view text);

// Each byte as two lower-case hex digits, first byte first.
std::string hexText(const unsigned char* bytes, std::size_t count);
// The same in upper case.
std::string upperHexText(const unsigned char* bytes, std::size_t count);

// A hex digit's value, of either case; -1 for any other character.
constexpr int hexDigitValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// The digest of the kind that hex text of either case spells; nothing when it is not one.
std::optional<Digest> digestOfHex(DigestKind kind, std::string_view hex);

}  // namespace vorlix
