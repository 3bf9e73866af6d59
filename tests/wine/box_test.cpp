// Every box the program shows stands in front of the always-on-top progress window, which lies
// over the middle of the screen where the boxes are centred too: a click on a box's OK button or
// text reaches the box.
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "app/win32/application.h"
#include "export/win32/info_box.h"
#include "harness.h"
#include "remote.h"

namespace vorlix {
namespace {

struct BoxSeen {
  bool found = false;
  bool topmost = false;
  bool owned = false;
  bool mainEnabled = false;
  bool overProgress = false;  // the box lies within the progress window's rectangle
  bool okReached = false;     // WindowFromPoint at the OK button finds the box
  bool textReached = false;   // and at its text
};

bool reaches(HWND box, HWND control) {
  if (!control) return false;
  const RECT r = test::windowRect(control);
  const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  HWND hit = WindowFromPoint(middle);
  return hit && GetAncestor(hit, GA_ROOT) == box;
}

// Runs showing on this thread (it returns once the box is closed) while another thread looks at
// the box and presses OK.
BoxSeen lookAtBox(HWND main, HWND progress, const std::function<void()>& showing) {
  BoxSeen seen;
  std::thread watcher([&] {
    HWND box = test::findWindowOf(GetCurrentProcessId(), "#32770");
    if (!box) return;
    // In front once the window manager has stacked it, a moment after it shows.
    test::waitFor([&] {
      return reaches(box, GetDlgItem(box, IDOK)) && reaches(box, GetDlgItem(box, 0xFFFF));
    });
    seen.found = true;
    seen.topmost = GetWindowLongPtrA(box, GWL_EXSTYLE) & WS_EX_TOPMOST;
    seen.owned = GetWindow(box, GW_OWNER) != nullptr;
    seen.mainEnabled = IsWindowEnabled(main) != FALSE;
    const RECT b = test::windowRect(box), p = test::windowRect(progress);
    seen.overProgress =
        b.left >= p.left && b.top >= p.top && b.right <= p.right && b.bottom <= p.bottom;
    seen.okReached = reaches(box, GetDlgItem(box, IDOK));
    seen.textReached = reaches(box, GetDlgItem(box, 0xFFFF));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  });
  showing();
  watcher.join();
  return seen;
}

class BoxTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.create(SW_SHOWNORMAL));
    ASSERT_TRUE(main().progress().open());
    test::pump();
  }
  MainWindow& main() { return app.mainWindow(); }
  BoxSeen look(const std::function<void()>& showing) {
    return lookAtBox(main().window(), main().progress().window(), showing);
  }

  Application app{GetModuleHandleA(nullptr), [] {}};
};

TEST_F(BoxTest, AnInformationBoxStandsInFrontAndBlocksTheMainWindow) {
  const BoxSeen seen = look([] { InfoBox().inform("x", "y"); });
  ASSERT_TRUE(seen.found);
  EXPECT_TRUE(seen.overProgress) << "a box that does not lie under the window shows nothing";
  EXPECT_TRUE(seen.topmost);
  EXPECT_TRUE(seen.okReached);
  EXPECT_TRUE(seen.textReached);
  EXPECT_FALSE(seen.owned);
  EXPECT_FALSE(seen.mainEnabled);
}

// The box of a batch that ends at a file another program holds open without sharing.
TEST_F(BoxTest, TheWorkersBoxStandsInFrontAndLeavesTheMainWindowUsable) {
  test::TempFolder folder;
  const std::string path = folder.file("held.bin", "x");
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const BoxSeen seen = look([&] {
    app.batches().start(test::membersOf({path}));
    test::pumpUntil([&] { return app.batches().running() == 0; });
  });
  CloseHandle(held);
  ASSERT_TRUE(seen.found);
  EXPECT_TRUE(seen.overProgress);
  EXPECT_TRUE(seen.topmost);
  EXPECT_TRUE(seen.okReached);
  EXPECT_TRUE(seen.textReached);
  EXPECT_FALSE(seen.owned);
  EXPECT_TRUE(seen.mainEnabled);
}

TEST_F(BoxTest, TheStartUpFailureBoxStandsInFront) {
  const BoxSeen seen = look([] { Application::startupFailed(); });
  ASSERT_TRUE(seen.found);
  EXPECT_TRUE(seen.topmost);
  EXPECT_TRUE(seen.okReached);
  EXPECT_TRUE(seen.textReached);
}

}  // namespace
}  // namespace vorlix
