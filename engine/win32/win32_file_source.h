// A file read through the Win32 file API, shared for reading and writing with other programs.
#pragma once
#include <windows.h>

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
  // Owns one file handle; INVALID_HANDLE_VALUE when none is open.
  class FileHandle {
   public:
    FileHandle() = default;
    ~FileHandle() { reset(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
      if (valid()) CloseHandle(handle_);
      handle_ = handle;
    }

   private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
  };

  FileHandle file_;
};

}  // namespace vorlix
