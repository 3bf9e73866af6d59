#include "base/windows_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vorlix {
namespace {

using Start = PathPieces::Start;
using Names = std::vector<std::u16string_view>;

// Cuts each unit to one byte, which loses nothing for the ASCII paths here; it serves only the
// failure messages.
std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(WindowsPath, Split) {
  struct Case {
    std::u16string path;
    Start start;
    std::u16string root;
    Names names;
    bool endsInSeparator;
    bool separatedRoot;
  };
  const Case cases[] = {
      {u"C:\\dl\\a.iso", Start::Absolute, u"C:", {u"dl", u"a.iso"}, false, true},
      {u"c:/dl//a/", Start::Absolute, u"c:", {u"dl", u"a"}, true, true},
      {u"C:\\", Start::Absolute, u"C:", {}, true, true},
      {u"\\\\server\\share\\x", Start::Absolute, u"\\\\server\\share", {u"x"}, false, true},
      {u"//server/share", Start::Absolute, u"\\\\server\\share", {}, false, false},
      {u"\\\\server", Start::Absolute, u"\\\\server", {}, false, false},
      {u"\\\\", Start::Absolute, u"\\\\", {}, false, false},
      {u"\\\\?\\C:\\dl\\a", Start::Absolute, u"\\\\?\\C:", {u"dl", u"a"}, false, true},
      {u"//?/unc/s/sh/a", Start::Absolute, u"\\\\?\\unc\\s\\sh", {u"a"}, false, true},
      {u"\\\\?\\Volume{1}\\a", Start::Absolute, u"\\\\?\\Volume{1}", {u"a"}, false, true},
      {u"\\\\.\\C:\\a", Start::Absolute, u"\\\\.\\C:", {u"a"}, false, true},
      // A server named "?" would be written back as the prefix, so it is read as one.
      {u"\\\\\\?\\UNC/?/x/a", Start::Absolute, u"\\\\?\\UNC\\?\\x", {u"a"}, false, true},
      {u"\\dl\\a", Start::Rooted, u"", {u"dl", u"a"}, false, true},
      {u"./a/../b", Start::Relative, u"", {u".", u"a", u"..", u"b"}, false, false},
      {u"C:a", Start::Relative, u"", {u"C:a"}, false, false},
      {u"C:", Start::Relative, u"", {u"C:"}, false, false},
      {u"", Start::Relative, u"", {}, false, false},
  };
  for (const Case& c : cases) {
    const PathPieces pieces = splitWindowsPath(c.path);
    EXPECT_EQ(pieces.start, c.start) << narrow(c.path);
    EXPECT_EQ(pieces.root, c.root) << narrow(c.path);
    EXPECT_EQ(pieces.names, c.names) << narrow(c.path);
    EXPECT_EQ(pieces.endsInSeparator, c.endsInSeparator) << narrow(c.path);
    EXPECT_EQ(pieces.separatedRoot, c.separatedRoot) << narrow(c.path);
  }
}

TEST(WindowsPath, DotsNeverClimbAboveTheRoot) {
  // The first ".." removes a and the second finds nothing left and is dropped; the third removes
  // c, leaving b and d.
  Names names = {u"a", u".", u"..", u"..", u"b", u"c", u"..", u"d"};
  resolveDotNames(names);
  // The outer parentheses keep the macro from taking the comma inside the braces as an argument
  // separator.
  EXPECT_EQ(names, (Names{u"b", u"d"}));
}

TEST(WindowsPath, PlainRoot) {
  struct Case {
    std::u16string root, plain;
  };
  // The prefix goes only where the shorter root still means the same place; otherwise the root
  // comes back unchanged.
  const Case cases[] = {
      {u"\\\\?\\C:", u"C:"},
      {u"\\\\?\\UNC\\s\\sh", u"\\\\s\\sh"},
      {u"\\\\?\\unc\\s", u"\\\\s"},
      {u"\\\\?\\UNC", u"\\\\?\\UNC"},              // no server: "\\" alone would be another root
      {u"\\\\?\\UNC\\?\\x", u"\\\\?\\UNC\\?\\x"},  // "\\?\x" would be another root
      {u"\\\\?\\Volume{1}", u"\\\\?\\Volume{1}"},
      {u"\\\\.\\C:", u"\\\\.\\C:"},  // a device, not the drive's root
      {u"C:", u"C:"},
      {u"\\\\s\\sh", u"\\\\s\\sh"},
  };
  for (const Case& c : cases) EXPECT_EQ(plainRoot(c.root), c.plain) << narrow(c.root);
}

const std::u16string kDesktop = u"C:\\Users\\me\\Desktop";
const std::u16string kShare = u"\\\\server\\share\\dir";
const std::u16string kDl = u"C:\\dl";

// A list's line that resolves as on the command line, or that is never opened.
constexpr std::u16string_view kSame = u"=", kRefused = u"!";

// Both callers over one table: a path typed on the command line in `folder`, and the same text
// as a line of a checksum list lying in `folder`, which resolves alike unless `listed` says what
// it gives instead.
TEST(ResolvePath, CommandLineAndChecksumListOverOneTable) {
  const std::u16string emoji = u"\U0001F600.txt";                 // two UTF-16 units
  const std::u16string hangul = u"\xD55C\xAD6D\xC5B4.txt";        // 한국어.txt
  const std::u16string arabic = u"\x0639\x0631\x0628\x064A.txt";  // عربي.txt
  const std::u16string name300(300, u'n');
  std::u16string deep;  // over 1000 characters, relative
  while (deep.size() < 1100) deep += std::u16string(150, u'd') + u"\\";
  deep += u"f.bin";
  const std::u16string deepFolder = u"C:\\" + std::u16string(300, u'd');
  struct Case {
    std::u16string path, folder, resolved;
    std::u16string_view listed = kSame;
  };
  const Case cases[] = {
      // Relative to the folder.
      {u"x.txt", kDesktop, kDesktop + u"\\x.txt"},
      {u".\\x.txt", kDesktop, kDesktop + u"\\x.txt"},
      {u"./a.iso", kDl, u"C:\\dl\\a.iso"},
      {u"..\\x.txt", kDesktop, u"C:\\Users\\me\\x.txt"},
      {u"sub\\x.txt", kDesktop, kDesktop + u"\\sub\\x.txt"},
      {u"sub/dir\\a.iso", kDl, u"C:\\dl\\sub\\dir\\a.iso"},
      {u"sub\\\\x.txt", kDesktop, kDesktop + u"\\sub\\x.txt"},
      {u"a/./b/../c", kDl, u"C:\\dl\\a\\c"},
      {u"..\\..\\..\\..\\..\\x.txt", kDesktop, u"C:\\x.txt"},  // never above the root
      {u"x.txt", u"D:\\", u"D:\\x.txt"},
      {u"..", u"D:\\", u"D:\\"},
      {u"x.txt", kShare, kShare + u"\\x.txt"},  // a list on a share names its files there
      {u"..\\..\\x.txt", kShare, u"\\\\server\\share\\x.txt"},
      {u"..\\x.txt", u"\\\\?\\C:\\long", u"\\\\?\\C:\\x.txt"},
      {u"../a.iso", u"\\\\?\\UNC\\server\\share\\", u"\\\\?\\UNC\\server\\share\\a.iso"},
      {u"a.iso", deepFolder, deepFolder + u"\\a.iso"},
      // Rooted: the folder's drive or share.
      {u"\\x.txt", kDesktop, u"C:\\x.txt"},
      {u"/x.txt", kDesktop, u"C:\\x.txt"},
      {u"\\..\\a.iso", kDl, u"C:\\a.iso"},
      {u"\\", kDesktop, u"C:\\"},
      {u"\\x.txt", kShare, u"\\\\server\\share\\x.txt"},
      {u"/a.iso", u"\\\\?\\C:\\dl", u"\\\\?\\C:\\a.iso"},
      // "\??\" is no prefix here: a folder "??" on the folder's drive, where no file can be.
      {u"\\??\\UNC\\host\\share\\f", kDl, u"C:\\??\\UNC\\host\\share\\f"},
      // Drive-relative: the folder when it is on that drive, else the drive's root. A list has no
      // current folder of a drive to go by, and on NTFS "C:\dl\C:a.iso" would be a stream.
      {u"C:x.txt", kDesktop, kDesktop + u"\\x.txt", kRefused},
      {u"c:..\\x.txt", kDesktop, u"C:\\Users\\me\\x.txt", kRefused},
      {u"C:", kDesktop, kDesktop, kRefused},
      {u"D:x.txt", kDesktop, u"D:\\x.txt", kRefused},
      {u"D:..\\x.txt", kDesktop, u"D:\\x.txt", kRefused},
      {u"D:", kDesktop, u"D:\\", kRefused},
      {u"C:x.txt", kShare, u"C:\\x.txt", kRefused},
      {u"C:x.txt", u"\\\\?\\C:\\long", u"\\\\?\\C:\\long\\x.txt", kRefused},
      // Full already: only separators and dot names change.
      {u"E:\\data\\x.txt", kDesktop, u"E:\\data\\x.txt"},
      {u"e:/data/x.txt", kDesktop, u"e:\\data\\x.txt"},
      {u"E:\\a\\.\\b\\..\\c.txt", kDesktop, u"E:\\a\\c.txt"},
      {u"E:\\", kDesktop, u"E:\\"},
      {u"E:\\..\\..", kDesktop, u"E:\\"},
      {u"//?/C:/a/../b.txt", kDesktop, u"\\\\?\\C:\\b.txt"},  // not "\\?\" exactly: parsed
      // A trailing separator names a folder, never the file of that name.
      {u"E:\\data\\", kDesktop, u"E:\\data\\"},
      {u"dir/", kDl, u"C:\\dl\\dir\\"},
      {u"a.iso\\", kDl, u"C:\\dl\\a.iso\\"},
      {u"sub\\x\\..\\", kDl, u"C:\\dl\\sub\\"},
      // "\\?\" exactly: the system takes it as it is, and so do we.
      {u"\\\\?\\C:\\a\\..\\b/c. ", kDesktop, u"\\\\?\\C:\\a\\..\\b/c. "},
      {u"\\\\?\\D:\\a.iso", kDl, u"\\\\?\\D:\\a.iso"},
      // Other machines: the user's own to name, a list's only on the share the list lies on,
      // compared as Windows does, ignoring case and the long form.
      {u"\\\\srv\\pub\\a\\x.txt", kDesktop, u"\\\\srv\\pub\\a\\x.txt", kRefused},
      {u"//srv/pub/a/x.txt", kDesktop, u"\\\\srv\\pub\\a\\x.txt", kRefused},
      {u"\\\\srv\\pub\\..\\..\\x.txt", kDesktop, u"\\\\srv\\pub\\x.txt", kRefused},
      {u"\\\\srv\\pub", kDesktop, u"\\\\srv\\pub", kRefused},
      {u"\\\\srv\\pub\\", kDesktop, u"\\\\srv\\pub\\", kRefused},
      {u"\\\\host", kDl, u"\\\\host", kRefused},
      {u"\\\\", kDl, u"\\\\", kRefused},
      {u"\\\\?\\UNC\\srv\\pub\\x.txt", kDesktop, u"\\\\?\\UNC\\srv\\pub\\x.txt", kRefused},
      {u"\\\\;LanmanRedirector\\host\\share\\f", kDl, u"\\\\;LanmanRedirector\\host\\share\\f",
       kRefused},
      {u"\\\\SERVER\\Share\\a.iso", kShare, u"\\\\SERVER\\Share\\a.iso"},
      {u"//server/share/x/../a.iso", kShare, u"\\\\server\\share\\a.iso"},
      {u"\\\\?\\unc\\server\\SHARE\\a.iso", kShare, u"\\\\?\\unc\\server\\SHARE\\a.iso"},
      {u"\\\\server\\share\\a.iso", u"\\\\?\\UNC\\server\\share\\x", u"\\\\server\\share\\a.iso"},
      {u"\\\\server\\other\\a.iso", kShare, u"\\\\server\\other\\a.iso", kRefused},
      {u"\\\\other\\share\\a.iso", kShare, u"\\\\other\\share\\a.iso", kRefused},
      {u"\\\\?\\UNC\\server\\other\\a.iso", kShare, u"\\\\?\\UNC\\server\\other\\a.iso", kRefused},
      {u"\\\\?\\UNC\\server/share\\a.iso", kShare, u"\\\\?\\UNC\\server/share\\a.iso", kRefused},
      {u"\\\\?\\UNC\\server", kShare, u"\\\\?\\UNC\\server", kRefused},
      {u"\\\\?\\UNC\\.\\pipe\\x", kDl, u"\\\\?\\UNC\\.\\pipe\\x", kRefused},  // no server: a device
      {u"//?/UNC/./pipe/x", kDl, u"\\\\?\\UNC\\.\\pipe\\x", kRefused},
      // Devices and the system's namespaces: the user's own, never a list's.
      {u"\\\\.\\C:\\a\\..\\b.txt", kDesktop, u"\\\\.\\C:\\b.txt", kRefused},
      {u"\\\\.\\C:\\..", kDesktop, u"\\\\.\\C:\\", kRefused},
      {u"\\\\.\\C:", kDesktop, u"\\\\.\\C:", kRefused},  // the volume, not its root folder
      {u"\\\\.\\UNC\\srv\\pub\\..\\x", kDesktop, u"\\\\.\\UNC\\srv\\pub\\x", kRefused},
      {u"\\\\.\\pipe\\x", kDl, u"\\\\.\\pipe\\x", kRefused},
      {u"//./pipe/x", kDl, u"\\\\.\\pipe\\x", kRefused},
      {u"\\\\.\\NUL", kDl, u"\\\\.\\NUL", kRefused},
      {u"\\\\.\\PhysicalDrive0", kDl, u"\\\\.\\PhysicalDrive0", kRefused},
      {u"\\\\?\\GLOBALROOT\\Device\\Null", kDl, u"\\\\?\\GLOBALROOT\\Device\\Null", kRefused},
      {u"//?/GLOBALROOT/Device/Null", kDl, u"\\\\?\\GLOBALROOT\\Device\\Null", kRefused},
      {u"\\\\?\\Volume{1}\\a.iso", kDl, u"\\\\?\\Volume{1}\\a.iso", kRefused},
      {u"\\\\?\\C:", kDl, u"\\\\?\\C:", kRefused},  // the volume itself
      {u"\\\\?\\C:/a.iso", kDl, u"\\\\?\\C:/a.iso", kRefused},
      {u"a.iso", u"\\\\?\\Volume{1}\\dl", u"\\\\?\\Volume{1}\\dl\\a.iso", kRefused},
      {u"a.iso", u"\\\\.\\pipe\\dl", u"\\\\.\\pipe\\dl\\a.iso", kRefused},
      // Streams: what the user typed; never from a list.
      {u"a.iso:evil", kDl, u"C:\\dl\\a.iso:evil", kRefused},
      {u"a.iso::$DATA", kDl, u"C:\\dl\\a.iso::$DATA", kRefused},
      {u"sub\\C:a.iso", kDl, u"C:\\dl\\sub\\C:a.iso", kRefused},
      {u"C:\\dl\\a.iso:s", kDesktop, u"C:\\dl\\a.iso:s", kRefused},
      {u"\\\\?\\C:\\dl\\a.iso:s", kDesktop, u"\\\\?\\C:\\dl\\a.iso:s", kRefused},
      // Names stay as given; a device's name is a file in the folder.
      {u"name.", kDesktop, kDesktop + u"\\name."},
      {u"name. .", kDesktop, kDesktop + u"\\name. ."},
      {u"dir.\\name ", kDesktop, kDesktop + u"\\dir.\\name "},
      {u"...\\x", kDesktop, kDesktop + u"\\...\\x"},
      {u"My Files\\Read Me.TXT", kDesktop, kDesktop + u"\\My Files\\Read Me.TXT"},
      {u" ", kDesktop, kDesktop + u"\\ "},
      {u" a .iso ", kDl, u"C:\\dl\\ a .iso "},
      {u"nul.txt", kDesktop, kDesktop + u"\\nul.txt"},
      {u"CON", kDl, u"C:\\dl\\CON"},
      {u"../COM1.txt", kDl, u"C:\\COM1.txt"},
      {emoji, kDesktop, kDesktop + u"\\" + emoji},
      {u"下载/\U0001F600.iso", kDl, u"C:\\dl\\下载\\\U0001F600.iso"},
      {u"..\\" + hangul, kDesktop + u"\\" + arabic, kDesktop + u"\\" + hangul},
      {u"\xD800x", kDesktop, kDesktop + u"\\\xD800x"},  // a lone surrogate is a name too
      {name300 + u"\\x", kDesktop, kDesktop + u"\\" + name300 + u"\\x"},
      {deep, kDesktop, kDesktop + u"\\" + deep},
      {u"..\\x", kDesktop + u"\\" + deep,
       kDesktop + u"\\" + deep.substr(0, deep.rfind(u'\\')) + u"\\x"},
      // A folder that is no full path places nothing from a list.
      {u"a.iso", u"dl", u"dl\\a.iso", kRefused},
  };
  for (const Case& c : cases) {
    const std::string where = narrow(c.path) + " in " + narrow(c.folder);
    EXPECT_EQ(resolvePath(c.path, c.folder, PathOrigin::CommandLine), c.resolved) << where;
    const std::optional<std::u16string> listed =
        c.listed == kRefused
            ? std::nullopt
            : std::optional(c.listed == kSame ? c.resolved : std::u16string(c.listed));
    EXPECT_EQ(resolvePath(c.path, c.folder, PathOrigin::ChecksumList), listed) << where;
  }
}

TEST(ResolvePath, FolderOfAFullPath) {
  struct Case {
    std::u16string path, folder;
  };
  const Case cases[] = {
      {u"C:\\dl\\SHA256SUMS", u"C:\\dl"},
      {u"C:\\x.sha256", u"C:\\"},
      {u"\\\\server\\share\\x\\MD5SUMS", u"\\\\server\\share\\x"},
      {u"\\\\?\\UNC\\server\\share\\SHA256SUMS", u"\\\\?\\UNC\\server\\share\\"},
      {u"\\\\?\\C:\\dl\\x.iso.sha256", u"\\\\?\\C:\\dl"},
  };
  for (const Case& c : cases) EXPECT_EQ(folderOf(c.path), c.folder) << narrow(c.path);
}

}  // namespace
}  // namespace vorlix
