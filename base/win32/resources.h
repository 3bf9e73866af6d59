// Resource identifiers of app/vorlix.rc, and the program's icon.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstddef>

#include "base/win32/dpi.h"
#include "base/win32/handle.h"

namespace vorlix {

constexpr int kAppIconId = 1;
// The icon's images, in pixels: the small and the large icon at 100 % to 200 %.
constexpr int kAppIconSizes[] = {16, 20, 24, 32, 40, 48, 64};

// The tool bar's four images side by side, 32-bit with alpha, in a strip for each image size:
// the strip of kToolBarImageSizes[i] is resource kFirstToolBarStripId + i.
constexpr int kToolBarImageSizes[] = {32, 40, 48, 64};
constexpr int kFirstToolBarStripId = 101;

// The result list's marks of a verdict, in the same form: a check, a cross and a neutral bar, in
// a strip for each size (12 pixels at 96 DPI), resource kFirstMarkStripId + i.
constexpr int kMarkImageSizes[] = {12, 15, 18, 24};
constexpr int kMarkCount = 3;
constexpr int kFirstMarkStripId = 111;

// An image list of the `count` square images of a strip, 32-bit with alpha; the strip's white
// pixels are clear. Empty when the strip cannot be loaded.
inline ImageListHandle imageStrip(HINSTANCE instance, int id, int size, int count) {
  ImageListHandle images(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, count, 0));
  BitmapHandle bitmap(static_cast<HBITMAP>(
      LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!images || !bitmap || ImageList_AddMasked(images.get(), bitmap.get(), RGB(255, 255, 255)) < 0)
    return {};
  return images;
}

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
