// The tool bar along the top of the main window: four flat buttons with text below their
// images, wrapping, and a tip for each.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "base/win32/handle.h"

namespace vorlix {

class ToolBar {
 public:
  bool create(HWND parent, HINSTANCE instance, int id);
  HWND window() const { return bar_; }
  // Docks the bar again to its parent's width.
  void dock();
  // Answers a tip request of the bar's buttons (TTN_GETDISPINFOA or ...W); false for any other
  // notification.
  bool answerTip(const NMHDR& header);

 private:
  HWND bar_ = nullptr;  // a child: it goes with the main window
  ImageListHandle images_;
  std::wstring tip_;  // the text handed to a Unicode tooltip stays here
};

}  // namespace vorlix
