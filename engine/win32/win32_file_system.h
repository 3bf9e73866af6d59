// The batch worker's view of the Windows file system, by exact names.
#pragma once
#include "engine/file_system.h"

namespace vorlix {

class Win32FileSystem : public FileSystem {
 public:
  FileEntry entry(const FilePath& path) override;
  std::unique_ptr<FileSource> newSource() override;
};

// The lead-byte rule of the ANSI code page in use.
bool systemLeadByte(unsigned char byte);

}  // namespace vorlix
