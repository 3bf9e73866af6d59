// The batch worker's view of a POSIX file system, for the native tools.
#pragma once
#include "engine/file_system.h"

namespace vorlix {

class PosixFileSystem : public FileSystem {
 public:
  // As on Windows, anything that is not a folder counts as a file.
  FileEntry entry(const FilePath& path) override;
  std::unique_ptr<FileSource> newSource() override;  // a PosixFileSource
};

}  // namespace vorlix
