#include "engine/win32/win32_file_system.h"

#include <windows.h>
#include <winternl.h>

#include <optional>
#include <string>

#include "base/extended_path.h"
#include "engine/win32/win32_file_source.h"

namespace {

// FILE_NETWORK_OPEN_INFORMATION.
struct NetworkOpenInformation {
  LARGE_INTEGER creationTime, lastAccessTime, lastWriteTime, changeTime, allocationSize, endOfFile;
  ULONG fileAttributes;
};

}  // namespace

// ntdll's, which GetFileAttributesExW calls; it tells the change time as well.
extern "C" NTSTATUS NTAPI NtQueryFullAttributesFile(POBJECT_ATTRIBUTES attributes,
                                                    NetworkOpenInformation* information);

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

// A path that names something the system will not read (a name it rejects, a file it may not
// look at) is a file that cannot be opened, not nothing: it gets its row and its box.
FileEntry unreadEntry(DWORD error) {
  return FileEntry::of(namesNothing(error) ? PathKind::Missing : PathKind::File);
}

uint64_t stampOf(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FileEntry entryOf(DWORD attributes, uint64_t size, const FILETIME& written, uint64_t changed,
                  const FILETIME& created) {
  FileEntry out =
      FileEntry::of((attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File);
  if (out.kind != PathKind::File || !localTimeOf(written, out.modified)) return out;
  out.readable = true;
  out.size = static_cast<int64_t>(size);
  out.writeStamp = stampOf(written);
  out.changeStamp = changed;
  out.createStamp = stampOf(created);
  return out;
}

FILETIME fileTimeOf(const LARGE_INTEGER& time) {
  return {static_cast<DWORD>(time.LowPart), static_cast<DWORD>(time.HighPart)};
}

// A "\\?\" path as the system's native calls name it, "\??\": none for another form.
std::optional<FileEntry> entryByNativeName(std::wstring exact) {
  if (exact.compare(0, 4, L"\\\\?\\") != 0 || exact.size() * sizeof(wchar_t) > 0xFFFE)
    return std::nullopt;
  exact[1] = L'?';
  UNICODE_STRING name{};
  name.Length = name.MaximumLength = static_cast<USHORT>(exact.size() * sizeof(wchar_t));
  name.Buffer = exact.data();
  OBJECT_ATTRIBUTES object{};
  object.Length = sizeof object;
  object.ObjectName = &name;
  object.Attributes = OBJ_CASE_INSENSITIVE;
  NetworkOpenInformation info{};
  const NTSTATUS status = NtQueryFullAttributesFile(&object, &info);
  if (status < 0) return unreadEntry(RtlNtStatusToDosError(status));
  return entryOf(info.fileAttributes, static_cast<uint64_t>(info.endOfFile.QuadPart),
                 fileTimeOf(info.lastWriteTime), static_cast<uint64_t>(info.changeTime.QuadPart),
                 fileTimeOf(info.creationTime));
}

}  // namespace

FileEntry Win32FileSystem::entry(const FilePath& path) {
  if (path.empty()) return {};
  const std::wstring exact = extendedLengthPath(path.native());
  if (std::optional<FileEntry> entry = entryByNativeName(exact)) return std::move(*entry);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(exact.c_str(), GetFileExInfoStandard, &data))
    return unreadEntry(GetLastError());
  // No change time here: the other times and the size tell the file.
  return entryOf(data.dwFileAttributes,
                 (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                 data.ftLastWriteTime, 0, data.ftCreationTime);
}

std::unique_ptr<FileSource> Win32FileSystem::newSource() {
  return std::make_unique<Win32FileSource>();
}

bool systemLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

}  // namespace vorlix
