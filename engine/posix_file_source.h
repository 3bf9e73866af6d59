// A file read through POSIX calls, for the native tools and tests.
#pragma once
#include <sys/stat.h>

#include "engine/file_source.h"

namespace vorlix {

class PosixFileSource : public FileSource {
 public:
  PosixFileSource() = default;
  ~PosixFileSource() override;
  PosixFileSource(const PosixFileSource&) = delete;
  PosixFileSource& operator=(const PosixFileSource&) = delete;

  bool open(const FilePath& path) override;
  FileEntry entry() override;
  std::optional<uint64_t> length() override;
  size_t read(uint8_t* into, size_t max) override;
  void close() override;

 private:
  int fd_ = -1;
};

// The entry that a stat() result tells, with the time in local time and the device and inode
// as its id.
FileEntry entryOfStat(const struct stat& info);

}  // namespace vorlix
