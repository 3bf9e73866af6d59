/*
 * Asks the shell where the desktop directory is now, rather than its default place.
 */
#include "base/win32/shell_folders.h"

#include <windows.h>
#include <shlobj.h>

namespace vorlix {

std::wstring desktopFolder() {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(
          SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path)) ||
      !path[0])
    return {};
  std::wstring folder = path;
  // A drive root such as "D:\" already ends in one.
  if (folder.back() != L'\\') folder += L'\\';
  return folder;
}

}  // namespace vorlix
