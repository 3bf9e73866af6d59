#include "engine/win32/win32_file_source.h"

#include "base/extended_path.h"

namespace vorlix {

bool Win32FileSource::open(const FilePath& path) {
  file_.reset(CreateFileW(extendedLengthPath(path.native()).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                          nullptr));
  return file_.valid();
}

FileEntry Win32FileSource::entry() {
  if (!file_.valid()) return {};
  FileEntry out = FileEntry::of(PathKind::File);
  FILE_STANDARD_INFO standard{};
  if (!GetFileInformationByHandleEx(file_.get(), FileStandardInfo, &standard, sizeof standard))
    return out;
  if (standard.Directory) out.kind = PathKind::Folder;
  FILE_BASIC_INFO basic{};
  if (out.kind != PathKind::File ||
      !GetFileInformationByHandleEx(file_.get(), FileBasicInfo, &basic, sizeof basic))
    return out;
  const FILETIME written{static_cast<DWORD>(basic.LastWriteTime.LowPart),
                         static_cast<DWORD>(basic.LastWriteTime.HighPart)};
  if (!localTimeOf(written, out.modified)) return out;
  out.readable = true;
  out.size = standard.EndOfFile.QuadPart;
  out.writeStamp = static_cast<uint64_t>(basic.LastWriteTime.QuadPart);
  out.changeStamp = static_cast<uint64_t>(basic.ChangeTime.QuadPart);
  out.createStamp = static_cast<uint64_t>(basic.CreationTime.QuadPart);
  return out;
}

std::optional<uint64_t> Win32FileSource::length() {
  LARGE_INTEGER size;
  if (!file_.valid() || !GetFileSizeEx(file_.get(), &size)) return std::nullopt;
  return static_cast<uint64_t>(size.QuadPart);
}

size_t Win32FileSource::read(uint8_t* into, size_t max) {
  if (!file_.valid()) return 0;
  // ReadFile counts in 32 bits.
  const DWORD ask = max > 0x40000000u ? 0x40000000u : static_cast<DWORD>(max);
  DWORD got = 0;
  if (!ReadFile(file_.get(), into, ask, &got, nullptr)) return 0;
  return got;
}

void Win32FileSource::close() { file_.reset(); }

bool localTimeOf(const FILETIME& utc, LocalTime& local) {
  FILETIME shifted{};
  SYSTEMTIME t{};
  if (!FileTimeToLocalFileTime(&utc, &shifted) || !FileTimeToSystemTime(&shifted, &t)) return false;
  local = {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
  return true;
}

}  // namespace vorlix
