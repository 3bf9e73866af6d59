#include "base/text.h"

namespace vorlix {

bool gbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

bool singleByteLeadByte(unsigned char) { return false; }

std::vector<std::string> splitText(const std::string& text, const std::string& separator,
                                   IsLeadByte isLead) {
  std::vector<std::string> members;
  if (text.empty()) return members;
  if (separator.empty()) {
    members.push_back(text);
    return members;
  }
  const std::size_t size = text.size();
  std::size_t start = 0;
  std::size_t at = 0;
  while (at < size) {
    if (text.compare(at, separator.size(), separator) == 0) {
      members.push_back(text.substr(start, at - start));
      at += separator.size();
      start = at;
    } else if (isLead(static_cast<unsigned char>(text[at]))) {
      if (at + 1 == size) break;  // a lead byte with no trail byte ends the text
      at += 2;
    } else {
      ++at;
    }
  }
  if (start < size) members.push_back(text.substr(start));
  return members;
}

std::string fileNameOf(const std::string& path, IsLeadByte isLead) {
  std::vector<std::string> parts = splitText(path, "\\", isLead);
  return parts.empty() ? std::string() : parts.back();
}

std::string directoryOf(const std::string& path, IsLeadByte isLead) {
  const std::size_t size = path.size();
  std::size_t last = std::string::npos;
  for (std::size_t at = 0; at < size;) {
    if (path[at] == '\\') {
      last = at;
      ++at;
    } else if (isLead(static_cast<unsigned char>(path[at]))) {
      at += 2;
    } else {
      ++at;
    }
  }
  return last == std::string::npos ? path : path.substr(0, last);
}

std::string upperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool isDigestText(DigestKind kind, std::string_view text) {
  if (text.size() != hexDigitsOf(kind)) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

std::string hexText(const unsigned char* bytes, std::size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return text;
}

}  // namespace vorlix
