#include "engine/file_path.h"

#include "base/unicode.h"

namespace vorlix {

#ifdef _WIN32

std::u16string utf16Of(const FilePath& path) {
  const std::wstring& native = path.native();
  return std::u16string(native.begin(), native.end());
}

FilePath pathOf(std::u16string_view utf16) {
  return FilePath(std::wstring(utf16.begin(), utf16.end()));
}

#else

std::u16string utf16Of(const FilePath& path) {
  const std::string& native = path.native();
  if (std::optional<std::u16string> text = utf8ToUtf16(native)) return std::move(*text);
  std::u16string bytes;
  for (const char byte : native) bytes += static_cast<char16_t>(static_cast<unsigned char>(byte));
  return bytes;
}

FilePath pathOf(std::u16string_view utf16) {
  if (std::optional<std::string> text = utf16ToUtf8(utf16)) return FilePath(std::move(*text));
  std::string bytes;
  for (const char16_t unit : utf16) bytes += static_cast<char>(unit);
  return FilePath(std::move(bytes));
}

#endif

}  // namespace vorlix
