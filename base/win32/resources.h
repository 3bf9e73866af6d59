// Resource identifiers of app/vorlix.rc, and the program's icon.
#pragma once
#include <windows.h>

namespace vorlix {

constexpr int kAppIconId = 1;
constexpr int kToolBarBitmapId = 101;  // four 32 x 32 images side by side, 32-bit with alpha

// The application icon at the system's large or small icon size. Shared: the system keeps it
// for the life of the process, so every window can use it without owning it.
inline HICON appIcon(HINSTANCE instance, bool small) {
  return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kAppIconId), IMAGE_ICON,
                                       GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON),
                                       GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON),
                                       LR_SHARED));
}

}  // namespace vorlix
