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
  if (utf8.empty()) return {};
  const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                       static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                      text.data(), wide);
  BOOL lost = FALSE;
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

std::string gbk(const char* utf8) { return gbk(std::string(utf8)); }

}  // namespace vorlix::test
