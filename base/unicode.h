// Strict UTF-8 and UTF-16, and the interface that turns the system's ANSI code page into UTF-16.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vorlix {

// Whether the bytes are UTF-8 as the Unicode standard defines it: no overlong form, no surrogate
// code point, nothing above U+10FFFF, no truncated sequence.
bool isValidUtf8(std::string_view bytes);

// The UTF-16 of strict UTF-8; nullopt when the bytes are not.
std::optional<std::u16string> utf8ToUtf16(std::string_view bytes);
// The same into text, whose room is kept for the next call; false (text undefined) when the bytes
// are not strict UTF-8.
bool utf8ToUtf16(std::string_view bytes, std::u16string& text);

// The UTF-8 of UTF-16; nullopt when it holds an unpaired surrogate.
std::optional<std::string> utf16ToUtf8(std::u16string_view text);

// Whether every surrogate of the text is one of a pair, high then low.
bool isWholeUtf16(std::u16string_view text);

// Bytes of the system's ANSI code page as UTF-16. The Win32 side decodes with
// MultiByteToWideChar(CP_ACP); tests use a GBK decoder of their own.
class AnsiDecoder {
 public:
  virtual ~AnsiDecoder() = default;
  virtual std::u16string decode(std::string_view bytes) const = 0;
};

// Both ways between the system's ANSI code page and UTF-16.
class AnsiCodePage : public AnsiDecoder {
 public:
  // '?' for each character the code page lacks, never a look-alike.
  virtual std::string encode(std::u16string_view text) const = 0;
};

// Latin-1: each byte the character of its value, '?' for the characters above U+00FF.
class Latin1CodePage : public AnsiCodePage {
 public:
  std::u16string decode(std::string_view bytes) const override;
  std::string encode(std::u16string_view text) const override;
};

}  // namespace vorlix
