// What the batch worker needs of the file system.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "base/vocabulary.h"
#include "engine/file_source.h"

namespace vorlix {

enum class PathKind { Missing, Folder, File };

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
