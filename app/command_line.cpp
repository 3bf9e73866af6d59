#include "app/command_line.h"

#include "base/windows_path.h"

namespace vorlix {

std::vector<std::u16string> argumentPaths(const std::vector<std::u16string>& arguments,
                                          std::u16string_view currentFolder) {
  std::vector<std::u16string> paths;
  paths.reserve(arguments.size());
  for (const std::u16string& argument : arguments) {
    // The command line's paths are the user's own: every one resolves.
    if (!argument.empty())
      paths.push_back(*resolvePath(argument, currentFolder, PathOrigin::CommandLine));
  }
  return paths;
}

}  // namespace vorlix
