// The DPI of a window, and the system's sizes and fonts at a DPI. The calls that take a DPI came
// with Windows 10; where they are missing, every window has the system's DPI and the system's
// own sizes are scaled to the one asked for.
#pragma once
#include <windows.h>

#include "base/geometry.h"
#include "base/win32/handle.h"
#include "base/win32/window.h"

namespace vorlix {

UINT systemDpi();
UINT windowDpi(HWND window);

// GetSystemMetrics at a DPI.
int systemMetric(int index, UINT dpi);
// The fonts that tool bars (icon titles) and status bars take from the system, at a DPI.
LOGFONTW iconTitleFont(UINT dpi);
LOGFONTW statusFont(UINT dpi);
// A copy of a font that the system made at its own DPI (a stock font), for another DPI; null at
// the system's DPI, where the font itself serves.
FontHandle systemFontAt(HGDIOBJ font, UINT dpi);

// Gives a control the system's font for dialogs and controls (DEFAULT_GUI_FONT) at a DPI;
// `made` holds the copy made for a DPI other than the system's.
void setDialogFont(HWND control, UINT dpi, FontHandle& made);

// A place of a layout, at a DPI: its corner and its size scaled each on its own.
WindowPlace atDpi(const WindowPlace& place, UINT dpi);
// A window of a layout's outer size at a DPI, centred on the primary screen.
WindowPlace centredAtDpi(Size outer, UINT dpi);
// Moves and sizes a window, which keeps its place among its siblings and stays as active as it
// was.
void placeWindow(HWND window, const WindowPlace& place);

}  // namespace vorlix
