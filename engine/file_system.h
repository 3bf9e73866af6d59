// What the batch worker needs of the file system.
#pragma once
#include <cstdint>
#include <memory>

#include "base/vocabulary.h"
#include "engine/file_path.h"
#include "engine/file_source.h"

namespace vorlix {

enum class PathKind { Missing, Folder, File };

// One reading of a directory entry.
struct FileEntry {
  PathKind kind = PathKind::Missing;  // Missing: the path names nothing, or is rejected
  bool readable = false;              // size and time were read
  int64_t size = -1;
  LocalTime modified;  // local time, with the offset from UTC in force now
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // What the path names and, for a file, its size and last-write time, in one reading.
  virtual FileEntry entry(const FilePath& path) = 0;
  virtual std::unique_ptr<FileSource> newSource() = 0;
};

}  // namespace vorlix
