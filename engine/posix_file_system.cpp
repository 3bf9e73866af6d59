#include "engine/posix_file_system.h"

#include <sys/stat.h>

#include "engine/posix_file_source.h"

namespace vorlix {

FileEntry PosixFileSystem::entry(const FilePath& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return {};
  return entryOfStat(info);
}

std::unique_ptr<FileSource> PosixFileSystem::newSource() {
  return std::make_unique<PosixFileSource>();
}

}  // namespace vorlix
