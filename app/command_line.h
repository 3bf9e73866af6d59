// The files named on the command line, as Explorer's "Send To", a drop onto the program's icon
// and "Open with" start the program: full paths, in their order.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

// The full paths of the arguments after the program's own name, in their order, each resolved
// against currentFolder as a path the user typed (resolvePath, PathOrigin::CommandLine); an empty
// argument gives none.
std::vector<std::u16string> argumentPaths(const std::vector<std::u16string>& arguments,
                                          std::u16string_view currentFolder);

}  // namespace vorlix
