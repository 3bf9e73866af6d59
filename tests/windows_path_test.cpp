/*
 * Checks how Windows paths are taken apart: the kind of start, the root, the names after it and a
 * closing separator. Separate tests cover the resolving of dot names and the reduction of a
 * prefixed root to its plain form.
 */
#include "base/windows_path.h"

#include <gtest/gtest.h>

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
  };
  const Case cases[] = {
      {u"C:\\dl\\a.iso", Start::Absolute, u"C:", {u"dl", u"a.iso"}, false},
      {u"c:/dl//a/", Start::Absolute, u"c:", {u"dl", u"a"}, true},
      {u"C:\\", Start::Absolute, u"C:", {}, true},
      {u"\\\\server\\share\\x", Start::Absolute, u"\\\\server\\share", {u"x"}, false},
      {u"//server/share", Start::Absolute, u"\\\\server\\share", {}, false},
      {u"\\\\server", Start::Absolute, u"\\\\server", {}, false},
      {u"\\\\", Start::Absolute, u"\\\\", {}, false},
      {u"\\\\?\\C:\\dl\\a", Start::Absolute, u"\\\\?\\C:", {u"dl", u"a"}, false},
      {u"//?/unc/s/sh/a", Start::Absolute, u"\\\\?\\unc\\s\\sh", {u"a"}, false},
      {u"\\\\?\\Volume{1}\\a", Start::Absolute, u"\\\\?\\Volume{1}", {u"a"}, false},
      {u"\\\\.\\C:\\a", Start::Absolute, u"\\\\.\\C:", {u"a"}, false},
      // A server named "?" would be written back as the prefix, so it is read as one.
      {u"\\\\\\?\\UNC/?/x/a", Start::Absolute, u"\\\\?\\UNC\\?\\x", {u"a"}, false},
      {u"\\dl\\a", Start::Rooted, u"", {u"dl", u"a"}, false},
      {u"./a/../b", Start::Relative, u"", {u".", u"a", u"..", u"b"}, false},
      {u"C:a", Start::Relative, u"", {u"C:a"}, false},
      {u"C:", Start::Relative, u"", {u"C:"}, false},
      {u"", Start::Relative, u"", {}, false},
  };
  for (const Case& c : cases) {
    const PathPieces pieces = splitWindowsPath(c.path);
    EXPECT_EQ(pieces.start, c.start) << narrow(c.path);
    EXPECT_EQ(pieces.root, c.root) << narrow(c.path);
    EXPECT_EQ(pieces.names, c.names) << narrow(c.path);
    EXPECT_EQ(pieces.endsInSeparator, c.endsInSeparator) << narrow(c.path);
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

}  // namespace
}  // namespace vorlix
