// The main window's pixel numbers at 96 DPI and its resize rule, kept apart from Win32 so they
// are tested natively.
#pragma once
#include "base/geometry.h"

namespace vorlix {

struct MainLayout {
  static constexpr Size kWindow = {884, 365};  // outer size: frame and title bar included
  static constexpr Point kListAt = {3, 54};
  static constexpr Size kList = {870, 260};
  // Beside the list 3 + 5 pixels, above it 54 (the tool bar), below it 26 (status bar and gap).
  static constexpr Size kListMargins = {8, 80};
  // The right edges of the status bar's two panes.
  static constexpr int kPaneEdges[2] = {600, 1880};
  // The row menu's top-left corner lies this far right of and below the pointer.
  static constexpr int kMenuOffset = 3;
};

// The result list's size for a main-window client area at a DPI, and never lower than the
// status bar's top (`statusTop`, which a large font may raise above its margin); list views
// misbehave beyond 32627 pixels, whatever the DPI.
Size resultListSize(Size client, int dpi, int statusTop);

}  // namespace vorlix
