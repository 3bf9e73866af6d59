// What the batch needs of a file: what it is, and its bytes, nothing more.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/file_entry.h"
#include "engine/file_path.h"

namespace vorlix {

class FileSource {
 public:
  virtual ~FileSource() = default;
  // Opens for reading as raw bytes, letting other programs read, write, rename and delete the
  // file meanwhile.
  virtual bool open(const FilePath& path) = 0;
  // What the open file is, read from the file itself: its kind and, for a file, its length (as
  // length() would tell it now), last-write time, stamps and id, as the file system's entry() of
  // its path tells them; not readable when the system cannot tell.
  virtual FileEntry entry() = 0;
  // The open file's current length in bytes; nothing when it cannot be told.
  virtual std::optional<uint64_t> length() = 0;
  virtual size_t read(uint8_t* into, size_t max) = 0;  // 0 = end of file or failure
  virtual void close() = 0;                            // harmless when nothing is open
};

}  // namespace vorlix
