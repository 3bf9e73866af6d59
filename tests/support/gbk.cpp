/*
 * Converts test texts between UTF-8, GBK and UTF-16, with one implementation over the Win32 code
 * page calls and another over iconv. Both report bad input as a test failure and return a marker
 * text instead of throwing, so the calling test runs on. The Windows pair asks for the size first
 * and then converts; the iconv pair converts once into a buffer sized for the worst case.
 */
#include "support/gbk.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#endif

namespace vorlix::test {

#ifdef _WIN32
std::string gbk(const std::string& utf8) {
  // MultiByteToWideChar fails on a length of zero, so without this an empty text would be reported
  // as bad input.
  if (utf8.empty()) return {};
  const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                       static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                      text.data(), wide);
  BOOL lost = FALSE;
  // With no flags set, a character missing from code page 936 is replaced rather than refused;
  // only the lost flag tells of it.
  const int bytes = WideCharToMultiByte(936, 0, text.data(), wide, nullptr, 0, nullptr, &lost);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(936, 0, text.data(), wide, out.data(), bytes, nullptr, &lost);
  if (wide == 0 || lost) {
    ADD_FAILURE() << "not a GBK text: " << utf8;
    return "<not GBK>";
  }
  return out;
}
#else
std::string gbk(const std::string& utf8) {
  iconv_t converter = iconv_open("GBK", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "no UTF-8 to GBK converter";
    return "<not GBK>";
  }
  // GBK never needs more bytes than UTF-8 (ASCII 1 to 1, a three-byte character to 2), so one call
  // cannot run out of room.
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* to = out.data();
  size_t outLeft = out.size();
  const size_t result = iconv(converter, &in, &inLeft, &to, &outLeft);
  iconv_close(converter);
  if (result == static_cast<size_t>(-1) || inLeft != 0) {
    ADD_FAILURE() << "not a GBK text: " << utf8;
    return "<not GBK>";
  }
  out.resize(out.size() - outLeft);
  return out;
}
#endif

// The explicit std::string picks the other overload; passing the pointer on would call this one
// again.
std::string gbk(const char* utf8) { return gbk(std::string(utf8)); }

#ifdef _WIN32
std::u16string gbkToUtf16(const std::string& bytes) {
  if (bytes.empty()) return {};
  const int units = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(),
                                        static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                      text.data(), units);
  if (units == 0) {
    ADD_FAILURE() << "not GBK: " << bytes;
    return u"<not GBK>";
  }
  return std::u16string(text.begin(), text.end());
}
#else
std::u16string gbkToUtf16(const std::string& bytes) {
  iconv_t converter = iconv_open("UTF-16LE", "GBK");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "no GBK to UTF-16 converter";
    return u"<not GBK>";
  }
  std::string out(bytes.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* to = out.data();
  size_t outLeft = out.size();
  const size_t result = iconv(converter, &in, &inLeft, &to, &outLeft);
  iconv_close(converter);
  if (result == static_cast<size_t>(-1) || inLeft != 0) {
    ADD_FAILURE() << "not GBK: " << bytes;
    return u"<not GBK>";
  }
  std::u16string text((out.size() - outLeft) / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    // Joined low byte first whatever the machine's byte order: 2D 4E becomes 0x4E2D.
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(out[2 * i]) |
                                    static_cast<unsigned char>(out[2 * i + 1]) << 8);
  }
  return text;
}
#endif

}  // namespace vorlix::test
