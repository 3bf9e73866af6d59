#include "engine/listed_files.h"

#include <optional>
#include <string>
#include <utility>

#include "base/windows_path.h"

namespace vorlix {

ListedFiles placeListedFiles(ChecksumList list, std::u16string_view listPath) {
  ListedFiles placed;
  placed.malformed = list.malformed;
  placed.entries.reserve(list.entries.size());
  placed.paths.reserve(list.entries.size());
  const std::u16string folder = folderOf(listPath);
  for (ChecksumEntry& entry : list.entries) {
    const std::optional<std::u16string> path =
        resolvePath(entry.name, folder, PathOrigin::ChecksumList);
    if (!path) {
      ++placed.malformed;
      continue;
    }
    placed.paths.push_back(pathOf(*path));
    placed.entries.push_back(std::move(entry));
  }
  return placed;
}

}  // namespace vorlix
