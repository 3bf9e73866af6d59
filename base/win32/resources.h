// Resource identifiers of app/vorlix.rc, and the program's icon.
#pragma once
#include <windows.h>

#include <cstddef>

#include "base/win32/dpi.h"

namespace vorlix {

constexpr int kAppIconId = 1;
// The icon's images, in pixels: the small and the large icon at 100 % to 200 %.
constexpr int kAppIconSizes[] = {16, 20, 24, 32, 40, 48, 64};

// The tool bar's four images side by side, 32-bit with alpha, in a strip for each image size:
// the strip of kToolBarImageSizes[i] is resource kFirstToolBarStripId + i.
constexpr int kToolBarImageSizes[] = {32, 40, 48, 64};
constexpr int kFirstToolBarStripId = 101;

// Of the sizes an image comes in (smallest first), the index of the largest that is no larger
// than `wanted`, or of the smallest: images are shown at their own size, never stretched.
template <std::size_t N>
std::size_t fittingSize(const int (&sizes)[N], int wanted) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < N; ++i) {
    if (sizes[i] <= wanted) best = i;
  }
  return best;
}

// The application icon at the system's large or small icon size for a DPI. Shared: the system
// keeps it for the life of the process, so every window can use it without owning it.
inline HICON appIcon(HINSTANCE instance, bool small, UINT dpi) {
  const int size =
      kAppIconSizes[fittingSize(kAppIconSizes, systemMetric(small ? SM_CXSMICON : SM_CXICON, dpi))];
  return static_cast<HICON>(
      LoadImageA(instance, MAKEINTRESOURCEA(kAppIconId), IMAGE_ICON, size, size, LR_SHARED));
}

// Gives a window the application icon at both sizes for a DPI.
inline void setAppIcons(HWND window, HINSTANCE instance, UINT dpi) {
  SendMessageA(window, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(appIcon(instance, false, dpi)));
  SendMessageA(window, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(appIcon(instance, true, dpi)));
}

}  // namespace vorlix
