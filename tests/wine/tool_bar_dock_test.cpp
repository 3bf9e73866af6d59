// The tool bar takes the height of its buttons' rows at every resize: after minimising and
// restoring, and right after narrowing or widening the window.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/win32/main_window.h"
#include "harness.h"

namespace vorlix {
namespace {

int height(HWND window) {
  const RECT r = test::windowRect(window);
  return r.bottom - r.top;
}

// From the bottom of the lowest button to the bottom of the bar.
int marginBelowButtons(HWND bar) {
  int lowest = 0;
  const int count = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    RECT button{};
    SendMessageA(bar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&button));
    lowest = std::max<int>(lowest, button.bottom);
  }
  return height(bar) - lowest;
}

TEST(ToolBarDock, TakesItsRowsHeightAtEveryResize) {
  MainWindow main{GetModuleHandleA(nullptr)};
  ASSERT_TRUE(main.create(nullptr, nullptr));
  main.show(SW_SHOWNORMAL);
  test::pump();
  HWND w = main.window(), bar = main.toolBar();
  const int fresh = height(bar);
  const int margin = marginBelowButtons(bar);

  ASSERT_TRUE(test::minimise(w));
  ASSERT_TRUE(test::restore(w));
  test::pump();
  EXPECT_EQ(height(bar), fresh) << "restored";

  bool wrapped = false;
  for (int width : {884, 130, 884, 300, 884}) {
    SetWindowPos(w, nullptr, 0, 0, width, 365, SWP_NOMOVE | SWP_NOZORDER);
    test::pump();
    wrapped = wrapped || SendMessageA(bar, TB_GETROWS, 0, 0) > 1;
    EXPECT_EQ(marginBelowButtons(bar), margin) << "width " << width;
  }
  EXPECT_TRUE(wrapped) << "the narrow window should have wrapped the buttons";
  EXPECT_EQ(height(bar), fresh);
}

}  // namespace
}  // namespace vorlix
