// The progress window: its layout and styles, bar clamping, and opening and closing as batches
// come and go.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "app/win32/main_window.h"
#include "app/win32/messages.h"
#include "harness.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

using test::pump;
using test::pumpFor;
using test::pumpUntil;

class ProgressWindowTest : public test::MainWindowFixture {
 protected:
  ProgressWindow& progress() { return main.progress(); }
  int position(ProgressBar bar) {
    return static_cast<int>(SendMessageA(progress().bar(bar), PBM_GETPOS, 0, 0));
  }
  RECT childRect(HWND child) {
    RECT r = test::windowRect(child);
    MapWindowPoints(nullptr, progress().window(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
};

TEST_F(ProgressWindowTest, OpensCentredFramelessOnTopWithoutTaskbarButton) {
  ASSERT_TRUE(progress().open());
  HWND w = progress().window();
  EXPECT_EQ(test::windowText(w), gbk(u8"检测中..."));
  const RECT r = test::windowRect(w);
  const POINT at = test::screenCentreFor({407, 120});
  EXPECT_EQ(r.left, at.x);
  EXPECT_EQ(r.top, at.y);
  EXPECT_EQ(r.right - r.left, 407);
  EXPECT_EQ(r.bottom - r.top, 120);
  const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
  const LONG_PTR ex = GetWindowLongPtrA(w, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_BORDER | WS_DLGFRAME));
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(ex & WS_EX_APPWINDOW);
  EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr);
  EXPECT_TRUE(IsWindowVisible(w));

  struct Child {
    HWND window;
    RECT at;
  };
  const Child children[] = {{progress().stepLabel(), {8, 8, 360, 32}},
                            {progress().bar(ProgressBar::Batch), {8, 40, 400, 64}},
                            {progress().bar(ProgressBar::File), {8, 80, 400, 104}}};
  for (const auto& c : children) {
    const RECT got = childRect(c.window);
    EXPECT_EQ(got.left, c.at.left);
    EXPECT_EQ(got.top, c.at.top);
    EXPECT_EQ(got.right, c.at.right);
    EXPECT_EQ(got.bottom, c.at.bottom);
  }
  EXPECT_EQ(test::windowText(progress().stepLabel()), gbk(u8"正在检测："));
  const LONG_PTR labelStyle = GetWindowLongPtrA(progress().stepLabel(), GWL_STYLE);
  EXPECT_EQ(labelStyle & SS_TYPEMASK, SS_LEFTNOWORDWRAP);
  EXPECT_TRUE(labelStyle & SS_NOPREFIX);
  EXPECT_TRUE(labelStyle & SS_CENTERIMAGE);
  for (ProgressBar bar : {ProgressBar::Batch, ProgressBar::File}) {
    HWND b = progress().bar(bar);
    EXPECT_TRUE(GetWindowLongPtrA(b, GWL_STYLE) & PBS_SMOOTH);
    EXPECT_TRUE(GetWindowLongPtrA(b, GWL_EXSTYLE) & WS_EX_STATICEDGE);
    EXPECT_EQ(SendMessageA(b, PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_EQ(SendMessageA(b, PBM_GETRANGE, FALSE, 0), 100);
    EXPECT_EQ(position(bar), 0);
  }
}

TEST_F(ProgressWindowTest, BarsClampToTheirRange) {
  ASSERT_TRUE(progress().open());
  const int in[] = {-5, 0, 33, 100, 150, 40000};
  const int shown[] = {0, 0, 33, 100, 100, 100};
  for (size_t i = 0; i < 6; ++i) {
    for (const ProgressBar bar : {ProgressBar::Batch, ProgressBar::File}) {
      progress().setBar(bar, in[i]);
      EXPECT_EQ(position(bar), shown[i]) << in[i];
    }
    // The provider hash's way: the platform's message to the bar itself.
    SendMessageA(progress().bar(ProgressBar::File), PBM_SETPOS, in[i], 0);
    EXPECT_EQ(position(ProgressBar::File), shown[i]) << in[i];
  }
}

TEST_F(ProgressWindowTest, PressOnTheBodyOrABarDragsTheWindow) {
  ASSERT_TRUE(progress().open());
  HWND w = progress().window();
  const RECT r = test::windowRect(w);
  for (HWND target : {w, progress().stepLabel(), progress().bar(ProgressBar::Batch)}) {
    RECT t = test::windowRect(target);
    const POINT p{t.left + 3, t.bottom - 3};
    HWND hit = WindowFromPoint(p);
    const LRESULT code =
        SendMessageA(hit == target ? target : w, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    if (target == w) {
      EXPECT_EQ(code, HTCAPTION);
    } else {
      EXPECT_EQ(SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTTRANSPARENT);
      EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTCAPTION);
    }
  }
  EXPECT_EQ(test::windowRect(w).left, r.left);
}

TEST_F(ProgressWindowTest, OpeningAnOpenWindowKeepsItsTexts) {
  ASSERT_TRUE(progress().open());
  HWND first = progress().window();
  progress().setStep(gbk(u8"正在检测MD5：C:\\a"));
  progress().setBar(ProgressBar::Batch, 40);
  progress().setBar(ProgressBar::File, 70);
  ASSERT_TRUE(progress().open());
  EXPECT_EQ(progress().window(), first);
  EXPECT_EQ(test::windowText(progress().stepLabel()), gbk(u8"正在检测MD5：C:\\a"));
  EXPECT_EQ(position(ProgressBar::Batch), 40);
  EXPECT_EQ(position(ProgressBar::File), 70);
}

TEST_F(ProgressWindowTest, OpenAfterAPendingCloseGivesAFreshWindow) {
  ASSERT_TRUE(progress().open());
  progress().setStep("old");
  progress().setBar(ProgressBar::Batch, 90);
  progress().close();  // carried out when the posted request comes back
  EXPECT_TRUE(progress().isOpen());
  ASSERT_TRUE(progress().open());
  EXPECT_EQ(test::windowText(progress().stepLabel()), gbk(u8"正在检测："));
  EXPECT_EQ(position(ProgressBar::Batch), 0);
  pumpFor(100);
  EXPECT_TRUE(progress().isOpen()) << "the old close request must not close the new window";
}

TEST_F(ProgressWindowTest, CloseThenRequestsAreDroppedAndReopenIsFresh) {
  ASSERT_TRUE(progress().open());
  HWND old = progress().window();
  progress().setStep("x");
  progress().close();
  ASSERT_TRUE(pumpUntil([&] { return !progress().isOpen(); }));
  EXPECT_FALSE(IsWindow(old));
  progress().setStep("after");
  progress().setBar(ProgressBar::Batch, 50);
  progress().setBar(ProgressBar::File, 50);
  progress().close();
  pump();
  EXPECT_FALSE(progress().isOpen());
  ASSERT_TRUE(progress().open());
  EXPECT_EQ(test::windowText(progress().stepLabel()), gbk(u8"正在检测："));
  EXPECT_EQ(position(ProgressBar::File), 0);
}

TEST_F(ProgressWindowTest, EscClosesItWhenFocused) {
  ASSERT_TRUE(progress().open());
  HWND w = progress().window();
  PostMessageA(w, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(pumpUntil([&] { return !progress().isOpen(); }));
  EXPECT_FALSE(IsWindow(w));
  EXPECT_TRUE(IsWindow(main.window()));
}

}  // namespace
}  // namespace vorlix
