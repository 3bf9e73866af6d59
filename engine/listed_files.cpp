#include "engine/listed_files.h"

#include <optional>
#include <string>
#include <utility>

#include "base/text.h"
#include "base/windows_path.h"

namespace vorlix {

ListedFiles placeListedFiles(ChecksumList list, std::u16string_view listPath) {
  ListedFiles placed;
  placed.malformed = list.malformed;
  const std::u16string folder = folderOf(listPath);
  for (ChecksumEntry& entry : list.entries) {
    const std::optional<std::u16string> path =
        resolvePath(entry.name, folder, PathOrigin::ChecksumList);
    const std::optional<Digest> digest = digestOfHex(entry.kind, entry.digest);
    if (path && digest) {
      placed.entries.add(*digest, *path);
    } else {
      ++placed.malformed;
    }
    entry = ChecksumEntry();  // its texts go at once, not with the whole list
  }
  return placed;
}

}  // namespace vorlix
