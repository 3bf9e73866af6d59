#include "engine/win32/win32_file_system.h"

#include <windows.h>

#include "base/extended_path.h"
#include "engine/win32/win32_file_source.h"

namespace vorlix {

namespace {

// Errors that say the path names nothing.
bool namesNothing(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return true;
  }
  return false;
}

}  // namespace

FileEntry Win32FileSystem::entry(const FilePath& path) {
  FileEntry out;
  if (path.empty()) return out;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(extendedLengthPath(path.native()).c_str(), GetFileExInfoStandard,
                            &data)) {
    // A path that names something the system will not read (a name it rejects, a file it may
    // not look at) is a file that cannot be opened, not nothing: it gets its row and its box.
    if (!namesNothing(GetLastError())) out.kind = PathKind::File;
    return out;
  }
  out.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
  if (out.kind != PathKind::File || !localTimeOf(data.ftLastWriteTime, out.modified)) return out;
  out.readable = true;
  out.size =
      static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  return out;
}

std::unique_ptr<FileSource> Win32FileSystem::newSource() {
  return std::make_unique<Win32FileSource>();
}

bool systemLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

}  // namespace vorlix
