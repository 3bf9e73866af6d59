// The files a checksum list names, each placed by its name in the list's folder. A list may come
// from anywhere, so a line that would name a stream, another machine or a device is refused: it
// is never opened, and it counts among the list's lines that are no entry.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/checksum_list.h"
#include "engine/file_path.h"

namespace vorlix {

struct ListedFiles {
  std::vector<ChecksumEntry> entries;  // those placed, in the list's order
  std::vector<FilePath> paths;         // the exact path of each
  std::size_t malformed = 0;           // the list's lines that are no entry, the refused among them
};

// listPath: the checksum file's full path.
ListedFiles placeListedFiles(ChecksumList list, std::u16string_view listPath);

}  // namespace vorlix
