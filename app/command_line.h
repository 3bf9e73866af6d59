// The files named on the command line, as Explorer's "Send To", a drop onto the program's icon
// and "Open with" start the program: full paths, in their order.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

// The full path of `path` (UTF-16) against currentFolder, a full path. A relative path is taken
// against the folder, "\x" against its drive or share, "C:x" against the folder when it is on
// C: and else against "C:\"; other paths are full already. '/' stands for '\', separators in a
// row count as one, a trailing one goes (not the root's), and "." and ".." are resolved without
// going above the root. A path that starts exactly "\\?\" stays exactly as it is. Nothing else
// changes: case, trailing dots and spaces, "nul.txt" and every character stay as given.
std::u16string fullPath(std::u16string_view path, std::u16string_view currentFolder);

// The full paths of the arguments after the program's own name, in their order; an empty
// argument gives none.
std::vector<std::u16string> argumentPaths(const std::vector<std::u16string>& arguments,
                                          std::u16string_view currentFolder);

}  // namespace vorlix
