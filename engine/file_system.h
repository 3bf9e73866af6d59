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
  // What the path names and, for a file, its size, times and stamps (and its id where the system
  // tells it by name), in one reading. The batch asks for paths that do not open, and for each file
  // opened ahead at its turn, whether the path still names that file as it was.
  virtual FileEntry entry(const FilePath& path) = 0;
  virtual std::unique_ptr<FileSource> newSource() = 0;
};

}  // namespace vorlix
