// Byte-string helpers that respect double-byte characters of the system code page.
#pragma once
#include <string>
#include <vector>

namespace vorlix {

// Tells whether a byte starts a two-byte character in the code page in use.
using IsLeadByte = bool (*)(unsigned char);

bool gbkLeadByte(unsigned char byte);         // code page 936: 0x81..0xFE
bool singleByteLeadByte(unsigned char byte);  // single-byte code pages: never

// Splits at every separator that starts on a character boundary; a trailing separator adds no
// empty member, a leading one or two in a row do.
std::vector<std::string> splitText(const std::string& text, const std::string& separator,
                                   IsLeadByte isLead);

// Last backslash-separated component of a path.
std::string fileNameOf(const std::string& path, IsLeadByte isLead);

// The path cut before its last backslash (a backslash that is a trail byte does not count);
// the whole path when it has none.
std::string directoryOf(const std::string& path, IsLeadByte isLead);

// Upper-cases ASCII a..z only.
std::string upperAscii(std::string text);

// Each byte as two lower-case hex digits, first byte first.
std::string hexText(const unsigned char* bytes, std::size_t count);

}  // namespace vorlix
