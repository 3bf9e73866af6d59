// The status bar along the bottom of the main window: two panes, no size grip.
#pragma once
#include <windows.h>

#include <string>

#include "base/win32/handle.h"

namespace vorlix {

class StatusBar {
 public:
  bool create(HWND parent, HINSTANCE instance, int id, UINT dpi);
  HWND window() const { return bar_; }
  // Takes the pane edges and the font for another DPI; dock() then gives the bar its height.
  void setDpi(UINT dpi);
  // Docks the bar again to its parent's width.
  void dock();
  // Pane numbers other than 0 and 1 change nothing.
  void setPaneText(int pane, const std::string& text);
  std::string paneText(int pane) const;

 private:
  void setPanes(UINT dpi);

  HWND bar_ = nullptr;  // a child: it goes with the main window
  FontHandle font_;     // for a DPI other than the one the bar was made at; else the bar's own
};

}  // namespace vorlix
