// What the batch worker needs of the file system.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/file_source.h"

namespace vorlix {

enum class PathKind { Missing, Folder, File };

// A local time to the second, as the platform's file-time conversion gives it.
struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct FileEntry {
  int64_t size = -1;
  LocalTime modified;
};

class FileSystem {
public:
  virtual ~FileSystem() = default;
  virtual PathKind kind(const std::string& path) = 0;  // attribute query
  // Size and local last-write time from the directory entry; false when it cannot be read.
  virtual bool entry(const std::string& path, FileEntry& out) = 0;
  virtual std::unique_ptr<FileSource> newSource() = 0;
};

}  // namespace vorlix
