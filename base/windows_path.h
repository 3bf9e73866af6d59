// Windows paths taken apart and put together by their text alone, never asking the file system:
// '/' and '\' both separate folders, and ASCII case is ignored where Windows ignores case.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

// '\' or '/'.
inline bool isPathSeparator(char16_t c) { return c == u'\\' || c == u'/'; }
// An ASCII letter, as a drive's name is.
inline bool isDriveLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The pieces of a path.
struct PathPieces {
  enum class Start {
    Relative,  // "a\b"; also "C:a", which only a current folder of drive C: would place
    Rooted,    // one separator first: "\a\b", on the drive or share of whatever it is taken on
    Absolute,  // "C:\a", "\\server\share\a", "\\?\C:\a", "\\?\UNC\server\share\a"
  };
  Start start = Start::Relative;
  // Of an absolute path, with '\' only: "C:", "\\server\share", "\\?\C:", "\\?\UNC\server\share",
  // "\\?\Volume{...}"; a server or share that is not there is left out.
  std::u16string root;
  std::vector<std::u16string_view> names;  // between separators after the root, none empty
  bool endsInSeparator = false;            // after the root, the last character separates
};

PathPieces splitWindowsPath(std::u16string_view path);

// Drops each "." and takes each ".." away with the name before it; a ".." with none before it
// goes too, so the names never climb above their root.
void resolveDotNames(std::vector<std::u16string_view>& names);

// The root, '\', the names with '\' between them, and one '\' more when endsInSeparator and there
// are names. With no root, just the names.
std::u16string joinWindowsPath(std::u16string_view root,
                               const std::vector<std::u16string_view>& names, bool endsInSeparator);

// The root in its plain form where that means the same: "\\?\C:" is "C:" and
// "\\?\UNC\server\share" is "\\server\share"; other roots as they are.
std::u16string plainRoot(std::u16string_view root);

bool equalIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// The text as Windows compares names, for keys: every separator '\', ASCII letters in lower case.
std::u16string comparablePath(std::u16string_view path);

}  // namespace vorlix
