// The files a checksum list names, each placed by its name in the list's folder. A list may come
// from anywhere, so a line that would name a stream, another machine or a device is refused: it
// is never opened, and it counts among the list's lines that are no entry. A full path on a drive
// that certutil or Get-FileHash wrote where the list was made comes with the file of its name in
// the list's folder, for when that path names nothing here.
#pragma once
#include <cstddef>
#include <string_view>

#include "engine/checksum_list.h"
#include "engine/listed_entries.h"

namespace vorlix {

struct ListedFiles {
  ListedEntries entries;      // those placed, in the list's order, each with its exact path
  std::size_t malformed = 0;  // the list's lines that are no entry, the refused among them
};

// listPath: the checksum file's full path. Each entry's texts go as it is placed.
ListedFiles placeListedFiles(ChecksumList list, std::u16string_view listPath);

}  // namespace vorlix
