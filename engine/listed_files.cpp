#include "engine/listed_files.h"

#include <optional>
#include <string>
#include <utility>

#include "base/text.h"
#include "base/windows_path.h"

namespace vorlix {
namespace {

// Where a file that a tool named by its full path where the list was made is looked for when that
// path names nothing: the file of its name in the list's folder. None for a relative path, which
// lies there anyway.
std::u16string besideTheList(std::u16string_view name, std::u16string_view folder,
                             std::u16string_view placed) {
  const PathPieces pieces = splitWindowsPath(name);
  if (pieces.start != PathPieces::Start::Absolute || pieces.names.empty() || pieces.endsInSeparator)
    return {};
  std::optional<std::u16string> beside =
      resolvePath(pieces.names.back(), folder, PathOrigin::ChecksumList);
  if (!beside || comparablePath(*beside) == comparablePath(placed)) return {};
  return std::move(*beside);
}

}  // namespace

ListedFiles placeListedFiles(ChecksumList list, std::u16string_view listPath) {
  ListedFiles placed;
  placed.malformed = list.malformed;
  const std::u16string folder = folderOf(listPath);
  for (ChecksumEntry& entry : list.entries) {
    const std::optional<std::u16string> path =
        resolvePath(entry.name, folder, PathOrigin::ChecksumList);
    const std::optional<Digest> digest = digestOfHex(entry.kind, entry.digest);
    if (path && digest) {
      placed.entries.add(*digest, *path,
                         entry.pathWhereMade ? besideTheList(entry.name, folder, *path) : u"");
    } else {
      ++placed.malformed;
    }
    entry = ChecksumEntry();  // its texts go at once, not with the whole list
  }
  return placed;
}

}  // namespace vorlix
