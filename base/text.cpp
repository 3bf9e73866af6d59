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
  return std::string(fileNameView(path, isLead));
}

std::string_view fileNameView(std::string_view path, IsLeadByte isLead) {
  // The last member splitText makes: after the last separator, or before it when it ends the
  // path, a trailing separator adding no empty member.
  std::size_t start = 0, before = 0;  // of the last member, and of the one before it
  const std::size_t size = path.size();
  for (std::size_t at = 0; at < size;) {
    if (path[at] == '\\') {
      before = start;
      start = ++at;
    } else if (isLead(static_cast<unsigned char>(path[at]))) {
      if (at + 1 == size) break;
      at += 2;
    } else {
      ++at;
    }
  }
  if (start < size || start == 0) return path.substr(start);
  return path.substr(before, start - 1 - before);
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
  return digestOfHex(kind, text).has_value();
}

namespace {

std::string hexDigits(const unsigned char* bytes, std::size_t count, const char* kDigits) {
  std::string text;
  text.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return text;
}

}  // namespace

std::string hexText(const unsigned char* bytes, std::size_t count) {
  return hexDigits(bytes, count, "0123456789abcdef");
}

std::string upperHexText(const unsigned char* bytes, std::size_t count) {
  return hexDigits(bytes, count, "0123456789ABCDEF");
}

std::optional<Digest> digestOfHex(DigestKind kind, std::string_view hex) {
  Digest digest;
  digest.kind = kind;
  if (hex.size() != hexDigitsOf(kind)) return std::nullopt;
  for (std::size_t i = 0; i < digest.size(); ++i) {
    const int high = hexDigitValue(hex[2 * i]), low = hexDigitValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    digest.bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return digest;
}

}  // namespace vorlix
