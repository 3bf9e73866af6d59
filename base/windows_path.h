// Windows paths taken apart and put together by their text alone, never asking the file system:
// '/' and '\' both separate folders, and ASCII case is ignored where Windows ignores case.
#pragma once
#include <optional>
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
  bool separatedRoot = false;              // a separator follows the root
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

// Who hands a path over, which decides where a relative one lies and what it may name.
enum class PathOrigin {
  // The user's own, on the command line: any form the system takes, against the current folder;
  // "C:x" against that folder when it is on drive C:, else against "C:\". A ':' elsewhere stays
  // as typed: "a.txt:s" is the stream the user named, as the system reads it.
  CommandLine,
  // A line of a checksum list, which may come from anywhere: against the list's folder, and only
  // a file on a drive or on the share the list lies on. Never a stream, another machine or a
  // device; "C:x" is refused too, since no current folder of C: is the list's to go by.
  ChecksumList,
};

// The full path of `path` against `folder` (a full path: the current folder, or the folder of the
// checksum list), by text alone. '/' stands for '\', separators in a row count as one, and "." and
// ".." are resolved without going above the root. A trailing separator stays: it names a folder,
// and the system never opens a file through one. A path that starts exactly "\\?\" stays exactly
// as it is, since that prefix turns off the system's own resolving. Nothing else changes: case,
// trailing dots and spaces, "nul.txt" and every character stay as given.
// Nothing when a checksum list's line may not be opened: a ':' anywhere but after a leading drive
// letter (a stream), "C:x", a root other than a drive's or the list's own share ("\\server\share",
// "\\?\UNC\..." elsewhere, "\\.\...", "\\?\GLOBALROOT\...", "\\?\Volume{...}"), or a folder
// that is not a full path.
std::optional<std::u16string> resolvePath(std::u16string_view path, std::u16string_view folder,
                                          PathOrigin origin);

// The folder of a full path: its root and every name but the last ("C:\dl" of "C:\dl\SHA256SUMS",
// "C:\" of "C:\x").
std::u16string folderOf(std::u16string_view path);
// The text as Windows compares names, for keys: every separator '\', ASCII letters in lower case.
std::u16string comparablePath(std::u16string_view path);

}  // namespace vorlix
