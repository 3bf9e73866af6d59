#include "base/unicode.h"

#include <cstdint>
#include <cstring>

namespace vorlix {
namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Decodes the sequence at bytes[at] into code and moves at past it; false where strict UTF-8
// has no such sequence. The ranges of the second byte are Table 3-7 of the Unicode standard.
bool nextCodePoint(std::string_view bytes, std::size_t& at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned lead = byte(at);
  if (lead < 0x80) {
    code = lead;
    ++at;
    return true;
  }
  std::size_t length;
  unsigned low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return false;
  }
  if (bytes.size() - at < length) return false;
  if (byte(at + 1) < low || byte(at + 1) > high) return false;
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned next = byte(at + i);
    if ((next & 0xC0) != 0x80) return false;
    value = value << 6 | (next & 0x3F);
  }
  code = value;
  at += length;
  return true;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  std::size_t at = 0;
  char32_t code;
  while (at < bytes.size()) {
    std::uint64_t eight;
    if (bytes.size() - at >= 8 &&
        (std::memcpy(&eight, bytes.data() + at, 8), (eight & 0x8080808080808080u) == 0)) {
      at += 8;  // ASCII
    } else if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
    } else if (!nextCodePoint(bytes, at, code)) {
      return false;
    }
  }
  return true;
}

bool utf8ToUtf16(std::string_view bytes, std::u16string& text) {
  // Never more units than bytes; written in place, since most names are ASCII.
  text.resize(bytes.size());
  char16_t* out = text.data();
  std::size_t at = 0;
  char32_t code;
  while (at < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte < 0x80) {
      *out++ = byte;
      ++at;
      continue;
    }
    if (!nextCodePoint(bytes, at, code)) return false;
    if (code < 0x10000) {
      *out++ = static_cast<char16_t>(code);
    } else {
      code -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return true;
}

std::optional<std::u16string> utf8ToUtf16(std::string_view bytes) {
  std::u16string text;
  if (!utf8ToUtf16(bytes, text)) return std::nullopt;
  return text;
}

std::optional<std::string> utf16ToUtf8(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    char32_t code = text[at];
    if (isHighSurrogate(text[at])) {
      if (at + 1 == text.size() || !isLowSurrogate(text[at + 1])) return std::nullopt;
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++at] - 0xDC00);
    } else if (isLowSurrogate(text[at])) {
      return std::nullopt;
    }
    if (code < 0x80) {
      bytes += static_cast<char>(code);
    } else if (code < 0x800) {
      bytes += static_cast<char>(0xC0 | code >> 6);
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      bytes += static_cast<char>(0xE0 | code >> 12);
      bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | code >> 18);
      bytes += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return bytes;
}

bool isWholeUtf16(std::u16string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (isHighSurrogate(text[at])) {
      if (at + 1 == text.size() || !isLowSurrogate(text[at + 1])) return false;
      ++at;
    } else if (isLowSurrogate(text[at])) {
      return false;
    }
  }
  return true;
}

std::u16string Latin1CodePage::decode(std::string_view bytes) const {
  std::u16string text;
  for (const char byte : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(byte));
  return text;
}

std::string Latin1CodePage::encode(std::u16string_view text) const {
  std::string bytes;
  for (const char16_t unit : text) bytes += unit < 0x100 ? static_cast<char>(unit) : '?';
  return bytes;
}

}  // namespace vorlix
