// A file read through the Win32 file API, shared for reading and writing with other programs.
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

  bool open(const std::string& path) override;  // path in the ANSI code page
  uint64_t length() override;
  uint64_t position() override;
  size_t read(uint8_t* into, size_t max) override;
  void close() override;

 private:
  FileHandle file_;
  uint64_t position_ = 0;  // reads are the only moves, so no system call is needed
};

}  // namespace vorlix
