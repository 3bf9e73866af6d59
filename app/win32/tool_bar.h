// The tool bar along the top of the main window: four flat buttons with text below their
// images, wrapping, and a tip for each. Tab reaches it; there the arrows move between the buttons
// and Space or Enter presses one, as on any tool bar.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "base/win32/handle.h"

namespace vorlix {

class ToolBar {
 public:
  // The images are 32 pixels at 96 DPI.
  static constexpr int kImageSize = 32;

  bool create(HWND parent, HINSTANCE instance, int id, UINT dpi);
  HWND window() const { return bar_; }
  // Takes the images and the font for another DPI; dock() then gives the bar its new height.
  void setDpi(UINT dpi);
  // Docks the bar again to its parent's width.
  void dock();
  // Answers a tip request of the bar's buttons (TTN_GETDISPINFOA or ...W); false for any other
  // notification.
  bool answerTip(const NMHDR& header);

 private:
  void takeImages(UINT dpi);
  void takeFont(UINT dpi);

  HINSTANCE instance_ = nullptr;
  HWND bar_ = nullptr;  // a child: it goes with the main window
  ImageListHandle images_;
  FontHandle font_;   // for a DPI other than the one the bar was made at; else the bar's own
  std::wstring tip_;  // the text handed to a Unicode tooltip stays here
};

}  // namespace vorlix
