#include "engine/win32/win32_volume_system.h"

#include <windows.h>
#include <winioctl.h>

#include <string>
#include <vector>

#include "base/extended_path.h"
#include "base/win32/handle.h"
#include "base/windows_path.h"

namespace vorlix {
namespace {

std::wstring wideOf(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
std::u16string utf16From(const wchar_t* text) {
  const std::wstring_view view(text);
  return std::u16string(view.begin(), view.end());
}

// The device to ask for a volume: "\\?\Volume{...}" without its last separator, or "\\.\C:" for
// a drive's root; none for anything else, such as a folder a volume without a name is mounted on.
std::wstring deviceOf(std::u16string_view volume) {
  if (volume.size() > 11 && volume.substr(0, 11) == u"\\\\?\\Volume{" && volume.back() == u'\\')
    return wideOf(volume.substr(0, volume.size() - 1));
  const PathPieces pieces = splitWindowsPath(volume);
  const std::u16string root = plainRoot(pieces.root);
  if (pieces.names.empty() && root.size() == 2 && isDriveLetter(root[0]) && root[1] == u':')
    return L"\\\\.\\" + wideOf(root);
  return {};
}

}  // namespace

std::u16string Win32VolumeSystem::rootOf(const FilePath& folder) {
  // The plain form where it is short enough: the mount point then comes back plain too, as the
  // volume calls after it want it.
  const std::wstring& native = folder.native();
  const std::wstring asked = native.size() < MAX_PATH ? native : extendedLengthPath(native);
  std::vector<wchar_t> root(asked.size() + MAX_PATH);
  if (!GetVolumePathNameW(asked.c_str(), root.data(), static_cast<DWORD>(root.size()))) return {};
  return utf16From(root.data());
}

VolumeSystem::Mounted Win32VolumeSystem::volumeAt(const std::u16string& root) {
  const std::wstring wide = wideOf(root);
  Mounted mounted;
  mounted.remote = GetDriveTypeW(wide.c_str()) == DRIVE_REMOTE;
  wchar_t name[MAX_PATH + 1] = {};  // "\\?\Volume{GUID}\" is 49 characters
  if (!mounted.remote && GetVolumeNameForVolumeMountPointW(wide.c_str(), name, MAX_PATH + 1))
    mounted.name = utf16From(name);
  return mounted;
}

SeekPenalty Win32VolumeSystem::seekPenaltyOf(const std::u16string& volume) {
  const std::wstring device = deviceOf(volume);
  if (device.empty()) return SeekPenalty::Unknown;
  const FileHandle handle(CreateFileW(device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
  if (!handle) return SeekPenalty::Unknown;
  STORAGE_PROPERTY_QUERY query{};
  query.PropertyId = StorageDeviceSeekPenaltyProperty;
  query.QueryType = PropertyStandardQuery;
  DEVICE_SEEK_PENALTY_DESCRIPTOR answer{};
  DWORD got = 0;
  if (!DeviceIoControl(handle.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &answer,
                       sizeof answer, &got, nullptr) ||
      got < sizeof answer || answer.Size < sizeof answer)
    return SeekPenalty::Unknown;
  return answer.IncursSeekPenalty ? SeekPenalty::Incurs : SeekPenalty::None;
}

}  // namespace vorlix
