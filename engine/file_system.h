// What the batch worker needs of the file system.
#pragma once
#include <memory>

#include "engine/file_entry.h"
#include "engine/file_path.h"
#include "engine/file_source.h"

namespace vorlix {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // What the path names and, for a file, its size and last-write time, in one reading. The
  // batch asks only for paths that do not open.
  virtual FileEntry entry(const FilePath& path) = 0;
  virtual std::unique_ptr<FileSource> newSource() = 0;
};

}  // namespace vorlix
