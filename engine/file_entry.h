// What a path names, and for a file its size and last-write time: one reading of its entry.
#pragma once
#include <cstdint>
#include <optional>

#include "base/vocabulary.h"

namespace vorlix {

enum class PathKind { Missing, Folder, File };

// Which file it is, where the system tells it: the volume, and the file's number there.
struct FileId {
  uint64_t volume = 0, number = 0;
  friend bool operator==(const FileId& a, const FileId& b) {
    return a.volume == b.volume && a.number == b.number;
  }
  friend bool operator!=(const FileId& a, const FileId& b) { return !(a == b); }
};

struct FileEntry {
  PathKind kind = PathKind::Missing;  // Missing: the path names nothing, or is rejected
  bool readable = false;              // size and time were read
  int64_t size = -1;
  LocalTime modified;  // local time, with the offset from UTC in force now
  // The last-write and change times as the system counts them: a file rewritten in place, at
  // its length, moves them; renaming or deleting a name of the file moves its change time. The
  // creation time too; 0 where the system does not tell one.
  uint64_t writeStamp = 0, changeStamp = 0, createStamp = 0;
  std::optional<FileId> id;  // where the system tells it with the entry

  // An entry that tells only its kind (its size and time could not be read).
  static FileEntry of(PathKind kind) {
    FileEntry entry;
    entry.kind = kind;
    return entry;
  }
};

}  // namespace vorlix
