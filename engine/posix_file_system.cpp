#include "engine/posix_file_system.h"

#include <sys/stat.h>

#include <ctime>

#include "engine/posix_file_source.h"

namespace vorlix {

FileEntry PosixFileSystem::entry(const FilePath& path) {
  FileEntry out;
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return out;
  out.kind = S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::File;
  std::tm t{};
  if (out.kind != PathKind::File || ::localtime_r(&info.st_mtime, &t) == nullptr) return out;
  out.readable = true;
  out.size = static_cast<int64_t>(info.st_size);
  out.modified = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
  return out;
}

std::unique_ptr<FileSource> PosixFileSystem::newSource() {
  return std::make_unique<PosixFileSource>();
}

}  // namespace vorlix
