#include "base/extended_path.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlix {
namespace {

TEST(ExtendedPath, PrefixedWhereTheSystemWouldOtherwiseChangeTheName) {
  const std::wstring deep = L"C:\\" + std::wstring(300, L'd') + L"\\f.bin";
  struct Case {
    std::wstring path, exact;
  };
  const Case cases[] = {
      {L"C:\\data\\a.txt", L"\\\\?\\C:\\data\\a.txt"},
      {L"c:\\a.txt.", L"\\\\?\\c:\\a.txt."},  // the trailing dot stays the name's
      {L"C:\\a.txt ", L"\\\\?\\C:\\a.txt "},
      {L"C:\\dir\\nul.txt", L"\\\\?\\C:\\dir\\nul.txt"},  // a file, not the device
      {deep, L"\\\\?\\" + deep},
      {L"C:/data/a.txt", L"\\\\?\\C:\\data\\a.txt"},
      {L"\\\\server\\share\\a.txt", L"\\\\?\\UNC\\server\\share\\a.txt"},
      // As they are: already prefixed, not absolute, or with parts only the system resolves.
      {L"\\\\?\\C:\\a.txt", L"\\\\?\\C:\\a.txt"},
      {L"\\\\.\\pipe\\x", L"\\\\.\\pipe\\x"},
      {L"a.txt", L"a.txt"},
      {L"\\a.txt", L"\\a.txt"},
      {L"C:a.txt", L"C:a.txt"},
      {L"C:\\dir\\..\\a.txt", L"C:\\dir\\..\\a.txt"},
      {L"C:\\.\\a.txt", L"C:\\.\\a.txt"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(extendedLengthPath(c.path), c.exact) << std::string(c.path.begin(), c.path.end());
  }
}

}  // namespace
}  // namespace vorlix
