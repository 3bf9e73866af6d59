// A file read through the Win32 file API by its exact name, shared with other programs for
// reading, writing, renaming and deleting.
#pragma once
#include <windows.h>

#include "base/win32/handle.h"
#include "engine/file_source.h"

namespace vorlix {

class Win32FileSource : public FileSource {
 public:
  Win32FileSource() = default;
  ~Win32FileSource() override = default;
  Win32FileSource(const Win32FileSource&) = delete;
  Win32FileSource& operator=(const Win32FileSource&) = delete;

  bool open(const FilePath& path) override;
  // Two questions to the open file: its standard information (kind, length), then its basic
  // information (times). By name the system tells no file id without an open, so none here
  // either: the times and the size tell the file.
  FileEntry entry() override;
  std::optional<uint64_t> length() override;
  size_t read(uint8_t* into, size_t max) override;
  void close() override;

 private:
  FileHandle file_;
};

// A file time in local time, with the offset from UTC in force now, as the system's conversion
// applies it; false when the time has no such form.
bool localTimeOf(const FILETIME& utc, LocalTime& local);

}  // namespace vorlix
