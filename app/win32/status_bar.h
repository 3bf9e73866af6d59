// The status bar along the bottom of the main window: two panes, no size grip.
#pragma once
#include <windows.h>

#include <string>

namespace vorlix {

class StatusBar {
 public:
  static constexpr int kPaneEdges[2] = {600, 1880};

  bool create(HWND parent, HINSTANCE instance, int id);
  HWND window() const { return bar_; }
  // Docks the bar again to its parent's width.
  void dock();
  // Pane numbers other than 0 and 1 change nothing.
  void setPaneText(int pane, const std::string& text);
  std::string paneText(int pane) const;

 private:
  HWND bar_ = nullptr;  // a child: it goes with the main window
};

}  // namespace vorlix
