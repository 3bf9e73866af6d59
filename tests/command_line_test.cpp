#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlix {
namespace {

const std::u16string kDesktop = u"C:\\Users\\me\\Desktop";
const std::u16string kShare = u"\\\\server\\share\\dir";
const std::u16string kEmoji = u"\U0001F600.txt";                 // two UTF-16 units
const std::u16string kHangul = u"\xD55C\xAD6D\xC5B4.txt";        // 한국어.txt
const std::u16string kArabic = u"\x0639\x0631\x0628\x064A.txt";  // عربي.txt

TEST(CommandLine, EachFormOfPathAgainstTheCurrentFolder) {
  const std::u16string name300(300, u'n');
  std::u16string deep;  // over 1000 characters, relative
  while (deep.size() < 1100) deep += std::u16string(150, u'd') + u"\\";
  deep += u"f.bin";
  struct Case {
    std::u16string argument, folder, path;
  };
  const Case cases[] = {
      // Relative to the current folder.
      {u"x.txt", kDesktop, kDesktop + u"\\x.txt"},
      {u".\\x.txt", kDesktop, kDesktop + u"\\x.txt"},
      {u"..\\x.txt", kDesktop, u"C:\\Users\\me\\x.txt"},
      {u"sub\\x.txt", kDesktop, kDesktop + u"\\sub\\x.txt"},
      {u"sub/x.txt", kDesktop, kDesktop + u"\\sub\\x.txt"},
      {u"sub\\\\x.txt", kDesktop, kDesktop + u"\\sub\\x.txt"},
      {u"..\\..\\..\\..\\..\\x.txt", kDesktop, u"C:\\x.txt"},  // never above the root
      {u"x.txt", u"D:\\", u"D:\\x.txt"},
      {u"..", u"D:\\", u"D:\\"},
      {u"x.txt", kShare, kShare + u"\\x.txt"},
      {u"..\\..\\x.txt", kShare, u"\\\\server\\share\\x.txt"},
      {u"..\\x.txt", u"\\\\?\\C:\\long", u"\\\\?\\C:\\x.txt"},
      // Rooted: the current folder's drive or share.
      {u"\\x.txt", kDesktop, u"C:\\x.txt"},
      {u"/x.txt", kDesktop, u"C:\\x.txt"},
      {u"\\", kDesktop, u"C:\\"},
      {u"\\x.txt", kShare, u"\\\\server\\share\\x.txt"},
      // Drive-relative: the current folder when it is on that drive, else the drive's root.
      {u"C:x.txt", kDesktop, kDesktop + u"\\x.txt"},
      {u"c:..\\x.txt", kDesktop, u"C:\\Users\\me\\x.txt"},
      {u"C:", kDesktop, kDesktop},
      {u"D:x.txt", kDesktop, u"D:\\x.txt"},
      {u"D:..\\x.txt", kDesktop, u"D:\\x.txt"},
      {u"D:", kDesktop, u"D:\\"},
      {u"C:x.txt", kShare, u"C:\\x.txt"},
      // Full already: only separators and dot components change.
      {u"E:\\data\\x.txt", kDesktop, u"E:\\data\\x.txt"},
      {u"e:/data/x.txt", kDesktop, u"e:\\data\\x.txt"},
      {u"E:\\a\\.\\b\\..\\c.txt", kDesktop, u"E:\\a\\c.txt"},
      {u"E:\\data\\", kDesktop, u"E:\\data"},
      {u"E:\\", kDesktop, u"E:\\"},
      {u"E:\\..\\..", kDesktop, u"E:\\"},
      {u"\\\\srv\\pub\\a\\x.txt", kDesktop, u"\\\\srv\\pub\\a\\x.txt"},
      {u"//srv/pub/a/x.txt", kDesktop, u"\\\\srv\\pub\\a\\x.txt"},
      {u"\\\\srv\\pub\\..\\..\\x.txt", kDesktop, u"\\\\srv\\pub\\x.txt"},
      {u"\\\\srv\\pub", kDesktop, u"\\\\srv\\pub"},
      {u"\\\\.\\C:\\a\\..\\b.txt", kDesktop, u"\\\\.\\C:\\b.txt"},
      {u"\\\\.\\C:\\..", kDesktop, u"\\\\.\\C:\\"},
      {u"\\\\.\\C:", kDesktop, u"\\\\.\\C:"},  // the volume, not its root folder
      {u"\\\\.\\UNC\\srv\\pub\\..\\x", kDesktop, u"\\\\.\\UNC\\srv\\pub\\x"},
      {u"//?/C:/a/../b.txt", kDesktop, u"\\\\?\\C:\\b.txt"},  // not "\\?\" exactly: parsed
      // "\\?\" exactly: the system takes it as it is, and so do we.
      {u"\\\\?\\C:\\a\\..\\b/c. ", kDesktop, u"\\\\?\\C:\\a\\..\\b/c. "},
      {u"\\\\?\\UNC\\srv\\pub\\x.txt", kDesktop, u"\\\\?\\UNC\\srv\\pub\\x.txt"},
      // Names stay as given.
      {u"name.", kDesktop, kDesktop + u"\\name."},
      {u"name. .", kDesktop, kDesktop + u"\\name. ."},
      {u"dir.\\name ", kDesktop, kDesktop + u"\\dir.\\name "},
      {u"...\\x", kDesktop, kDesktop + u"\\...\\x"},
      {u"My Files\\Read Me.TXT", kDesktop, kDesktop + u"\\My Files\\Read Me.TXT"},
      {u" ", kDesktop, kDesktop + u"\\ "},
      {u"nul.txt", kDesktop, kDesktop + u"\\nul.txt"},
      {kEmoji, kDesktop, kDesktop + u"\\" + kEmoji},
      {u"..\\" + kHangul, kDesktop + u"\\" + kArabic, kDesktop + u"\\" + kHangul},
      {u"\xD800x", kDesktop, kDesktop + u"\\\xD800x"},  // a lone surrogate is a name too
      {name300 + u"\\x", kDesktop, kDesktop + u"\\" + name300 + u"\\x"},
      {deep, kDesktop, kDesktop + u"\\" + deep},
      {u"..\\x", kDesktop + u"\\" + deep,
       kDesktop + u"\\" + deep.substr(0, deep.rfind(u'\\')) + u"\\x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fullPath(c.argument, c.folder), c.path) << "in " << testing::PrintToString(c.folder);
  }
}

TEST(CommandLine, ArgumentsGivePathsInTheirOrderAndEmptyOnesNone) {
  EXPECT_EQ(argumentPaths({u"b.txt", u"", u"a.txt", u"C:\\z", u"b.txt", u""}, u"C:\\dir"),
            (std::vector<std::u16string>{u"C:\\dir\\b.txt", u"C:\\dir\\a.txt", u"C:\\z",
                                         u"C:\\dir\\b.txt"}));
  EXPECT_TRUE(argumentPaths({}, u"C:\\dir").empty());
  EXPECT_TRUE(argumentPaths({u""}, u"C:\\dir").empty());
}

}  // namespace
}  // namespace vorlix
