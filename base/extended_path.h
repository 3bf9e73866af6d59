// The form of a Windows path that the file system takes exactly as written: "\\?\" before an
// absolute drive path, "\\?\UNC\" in place of the "\\" of a \\server\share path. Then a path
// may be longer than 260 characters, a trailing dot or space stays part of the name, and
// "nul.txt" names a file rather than a device.
#pragma once
#include <string>
#include <string_view>

namespace vorlix {

// A path that is not absolute, that has a prefix already, or that names "." or ".." (which only
// the system's own parsing resolves), comes back as it is.
std::wstring extendedLengthPath(std::wstring_view path);

}  // namespace vorlix
