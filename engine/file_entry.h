// What a path names, and for a file its size and last-write time: one reading of its entry.
#pragma once
#include <cstdint>

#include "base/vocabulary.h"

namespace vorlix {

enum class PathKind { Missing, Folder, File };

struct FileEntry {
  PathKind kind = PathKind::Missing;  // Missing: the path names nothing, or is rejected
  bool readable = false;              // size and time were read
  int64_t size = -1;
  LocalTime modified;  // local time, with the offset from UTC in force now
  // The last-write and change times as the system counts them: a file rewritten in place, at
  // its length, moves them.
  uint64_t writeStamp = 0, changeStamp = 0;

  // An entry that tells only its kind (its size and time could not be read).
  static FileEntry of(PathKind kind) {
    FileEntry entry;
    entry.kind = kind;
    return entry;
  }
};

}  // namespace vorlix
