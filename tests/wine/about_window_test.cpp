// The About window: its place and styles, its page, modality over the main window, the ways to
// close it, and the link's hover look, pointer and click.
#include "windows/win32/about_window.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/win32/application.h"
#include "app/win32/command_table.h"
#include "app/win32/main_window.h"
#include "harness.h"
#include "support/gbk.h"
#include "windows/about_content.h"

namespace vorlix {
namespace {

using test::gbk;

RECT childRect(HWND child) {
  RECT r = test::windowRect(child);
  // A RECT is laid out as two points, hence the count of 2; a null source window means screen
  // coordinates.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void expectRect(const RECT& got, const RECT& want) {
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.right, want.right);
  EXPECT_EQ(got.bottom, want.bottom);
}

// Pixels of the link's colour (pure-ish blue) inside a client rectangle of a window.
int bluePixels(HWND window, const Box& box) {
  HDC dc = GetDC(window);
  int count = 0;
  // Two rows below the box are counted as well.
  for (int y = box.top; y < box.bottom + 2; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      // White fails on red and green and black fails on blue, so neither background nor plain text
      // is counted. A pixel that cannot be read comes back as all ones and is left out in the same
      // way.
      if (GetBValue(c) > 160 && GetRValue(c) < 110 && GetGValue(c) < 110) ++count;
    }
  }
  ReleaseDC(window, dc);
  return count;
}

POINT screenPoint(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  return p;
}

// What a test does while the window is open, one step after another: each acts once what it
// waits for holds, or once it has waited test::kPatienceMs, so that a check that never comes true
// fails with what it saw.
struct Step {
  std::function<bool(HWND about)> ready;  // none: at once
  std::function<void(HWND about)> act;
};

class AboutWindowTest : public test::ScriptedBatchFixture {
 protected:
  // Opens the window modally; `step` runs on every tick while it is open, with the tick's
  // number, until the window closes. A window still open long after is closed and fails.
  void openWith(const std::function<void(int tick, HWND about)>& step) {
    int tick = 0;
    const DWORD opened = GetTickCount();
    test::Ticker ticker([&] {
      HWND w = about.window();
      if (!w) return;
      if (GetTickCount() - opened > 3 * static_cast<DWORD>(test::kPatienceMs)) {
        ADD_FAILURE() << "the About window did not close";
        PostMessageA(w, WM_CLOSE, 0, 0);
        return;
      }
      step(++tick, w);
    });
    ASSERT_TRUE(about.openModal(main.window()));
    EXPECT_EQ(about.window(), nullptr);
  }
  void openWith(const std::vector<Step>& steps) {
    size_t next = 0;
    DWORD since = GetTickCount();
    openWith([&](int, HWND w) {
      if (next == steps.size()) return;
      const Step& step = steps[next];
      if (step.ready && !step.ready(w) &&
          GetTickCount() - since < static_cast<DWORD>(test::kPatienceMs))
        return;
      ++next;
      since = GetTickCount();
      step.act(w);
    });
  }

  HWND okButton(HWND about) { return GetDlgItem(about, AboutWindow::kOkButtonId); }
  HWND view(HWND about) { return GetDlgItem(about, AboutWindow::kViewId); }

  // Declared before the window whose callback writes to it, so it is built first and destroyed
  // last.
  std::vector<std::string> opened;
  AboutWindow about{GetModuleHandleA(nullptr),
                    [this](const std::string& address) { opened.push_back(address); }};
};

TEST_F(AboutWindowTest, StandsCentredWithItsStylesControlsAndPage) {
  HWND seen = nullptr;
  const auto look = [&](HWND w) {
    seen = w;
    EXPECT_EQ(test::windowText(w), gbk(u8"关于"));
    const RECT r = test::windowRect(w);
    const POINT at = test::screenCentreFor({373, 186});
    expectRect(r, {at.x, at.y, at.x + 373, at.y + 186});
    const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
    const LONG_PTR ex = GetWindowLongPtrA(w, GWL_EXSTYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CHILD));
    EXPECT_FALSE(ex & (WS_EX_APPWINDOW | WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
    // An owned window has no taskbar button of its own.
    EXPECT_EQ(GetWindow(w, GW_OWNER), main.window());
    EXPECT_NE(SendMessageA(w, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageA(w, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_TRUE(IsWindowVisible(w));

    HWND v = view(w);
    EXPECT_EQ(test::className(v), HtmlView::kClassName);
    expectRect(childRect(v), {8, 8, 360, 104});
    EXPECT_TRUE(GetWindowLongPtrA(v, GWL_STYLE) & WS_TABSTOP);
    EXPECT_TRUE(GetWindowLongPtrA(v, GWL_EXSTYLE) & WS_EX_STATICEDGE);
    EXPECT_EQ(test::windowText(v), aboutText());
    EXPECT_EQ(about.view().page().lines.size(), 7u);
    EXPECT_EQ(GetFocus(), v);

    HWND ok = okButton(w);
    EXPECT_EQ(test::windowText(ok), gbk(u8"确定"));
    expectRect(childRect(ok), {280, 120, 360, 152});
    const LONG_PTR okStyle = GetWindowLongPtrA(ok, GWL_STYLE);
    EXPECT_EQ(okStyle & BS_TYPEMASK, BS_PUSHBUTTON);  // not the default button
    EXPECT_TRUE(okStyle & WS_TABSTOP);
    EXPECT_EQ(okStyle & (BS_CENTER | BS_VCENTER), BS_CENTER | BS_VCENTER);
    PostMessageA(ok, BM_CLICK, 0, 0);
  };
  // The view has the focus once the window is active, which may come a moment after it shows.
  openWith({{[&](HWND w) { return GetFocus() == view(w); }, look}});
  EXPECT_NE(seen, nullptr);
  EXPECT_FALSE(IsWindow(seen));
}

TEST_F(AboutWindowTest, EveryOpeningCreatesTheWindowAndItsPageAnew) {
  openWith([&](int tick, HWND w) {
    if (tick != 1) return;
    // Setting the text rebuilds the page with a single line. The second opening must show the full
    // page again, which it could not if the view or its page were kept.
    SetWindowTextA(view(w), "<b>changed</b>");
    EXPECT_EQ(about.view().page().lines.size(), 1u);
    PostMessageA(okButton(w), BM_CLICK, 0, 0);
  });
  openWith([&](int tick, HWND w) {
    if (tick != 1) return;
    EXPECT_EQ(test::windowText(view(w)), aboutText());
    EXPECT_EQ(about.view().page().lines.size(), 7u);
    PostMessageA(okButton(w), BM_CLICK, 0, 0);
  });
}

TEST_F(AboutWindowTest, MainWindowTakesNoInputWhileOpenAndABatchsRowsStillArrive) {
  std::atomic<bool> listed{false};
  openWith([&](int tick, HWND w) {
    if (tick == 1) {
      EXPECT_FALSE(IsWindowEnabled(main.window()));
      // A worker's reports are taken on this thread while the window waits.
      startScript([&](BatchHost& host) {
        host.report(test::listedFile("a.txt"));
        listed = true;
        host.report(Ended{});
      });
    } else if (listed && batches->running() == 0) {
      EXPECT_EQ(main.table().rowCount(), 1);
      EXPECT_EQ(main.table().cellText(0, ResultColumn::Name), "a.txt");
      EXPECT_FALSE(IsWindowEnabled(main.window()));
      PostMessageA(okButton(w), BM_CLICK, 0, 0);
    }
  });
  EXPECT_TRUE(IsWindowEnabled(main.window()));
  test::pumpUntil([&] { return GetActiveWindow() == main.window(); });
  EXPECT_EQ(GetActiveWindow(), main.window());
}

TEST_F(AboutWindowTest, TabMovesBetweenTheViewAndOkButton) {
  std::vector<HWND> focus;
  openWith([&](int tick, HWND w) {
    // Acts on ticks 1, 4, 7 and 10, leaving time between for the posted Tab to move the focus.
    if (tick % 3 != 1) return;
    focus.push_back(GetFocus());
    if (focus.size() == 4) {
      PostMessageA(okButton(w), BM_CLICK, 0, 0);
    } else {
      // Posted so that it passes through the modal loop, where keys such as Tab can be turned into
      // focus moves; a sent message would go straight to the control.
      PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
    }
  });
  ASSERT_EQ(focus.size(), 4u);
  EXPECT_NE(focus[0], nullptr);
  // Three Tabs between four readings: two stops in turn give the order A, B, A, B.
  EXPECT_EQ(focus[0], focus[2]);
  EXPECT_EQ(focus[1], focus[3]);
  EXPECT_NE(focus[0], focus[1]);
}

TEST_F(AboutWindowTest, EscAltF4CloseButtonAndOkButtonCloseIt) {
  const struct {
    const char* name;
    std::function<void(HWND about)> close;
  } ways[] = {
      {"Esc in the view", [&](HWND w) { PostMessageA(view(w), WM_KEYDOWN, VK_ESCAPE, 1); }},
      {"Esc on okButton", [&](HWND w) { PostMessageA(okButton(w), WM_KEYDOWN, VK_ESCAPE, 1); }},
      {"Alt+F4, close button, system menu",
       [](HWND w) { PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"okButton", [&](HWND w) { PostMessageA(okButton(w), BM_CLICK, 0, 0); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    openWith([&](int tick, HWND w) {
      // Each way gets a single try; if it does not close the window, openWith reports the failure
      // after its tick limit.
      if (tick == 1) way.close(w);
    });
    // The program goes on: the main window is there and takes input.
    EXPECT_TRUE(IsWindow(main.window()));
    EXPECT_TRUE(IsWindowEnabled(main.window()));
  }
}

TEST_F(AboutWindowTest, LinkIsUnderlinedWithTheHandWhileThePointerIsOverIt) {
  const HCURSOR hand = LoadCursor(nullptr, IDC_HAND), arrow = LoadCursor(nullptr, IDC_ARROW);
  const PlacedRun* link = nullptr;
  int plainBlue = 0;
  auto moveTo = [&](HWND w, int x, int y) {
    const POINT p = screenPoint(view(w), x, y);
    SetCursorPos(p.x, p.y);
  };
  // The pointer's moves come back through the X server, a moment after they were asked for.
  auto hovered = [&](HWND w) {
    return about.view().hoveredLink() == 0 && GetCursor() == hand &&
           bluePixels(view(w), link->box) >= plainBlue + (link->box.right - link->box.left) * 3 / 4;
  };
  auto plain = [&](HWND w) {
    return about.view().hoveredLink() == -1 && GetCursor() == arrow &&
           bluePixels(view(w), link->box) == plainBlue;
  };
  openWith({
      {nullptr,
       [&](HWND w) {
         link = &about.view().page().lines.at(6).runs.at(0);
         const PlacedRun& text = about.view().page().lines.at(4).runs.at(1);
         moveTo(w, text.box.left + 2, text.box.top + 2);
       }},
      {[&](HWND) { return about.view().hoveredLink() == -1 && GetCursor() == arrow; },
       [&](HWND w) {
         EXPECT_EQ(about.view().hoveredLink(), -1);
         EXPECT_EQ(GetCursor(), arrow);
         plainBlue = bluePixels(view(w), link->box);
         EXPECT_GT(plainBlue, 20) << "the link is blue";
         moveTo(w, (link->box.left + link->box.right) / 2, (link->box.top + link->box.bottom) / 2);
       }},
      {hovered,
       [&](HWND w) {
         EXPECT_EQ(about.view().hoveredLink(), 0);
         EXPECT_EQ(GetCursor(), hand);
         // The underline adds a row of blue under the whole text.
         EXPECT_TRUE(hovered(w)) << bluePixels(view(w), link->box) << " blue, " << plainBlue
                                 << " without the underline";
         moveTo(w, link->box.right + 30, link->box.top + 2);
       }},
      {plain,
       [&](HWND w) {
         EXPECT_EQ(about.view().hoveredLink(), -1);
         EXPECT_EQ(GetCursor(), arrow);
         EXPECT_EQ(bluePixels(view(w), link->box), plainBlue);
         PostMessageA(okButton(w), BM_CLICK, 0, 0);
       }},
  });
}

TEST_F(AboutWindowTest, PressOnTheLinkCallsTheOpenerAndTheWindowStaysOpen) {
  auto click = [&](HWND w, const PlacedRun& run) {
    const POINT p = screenPoint(view(w), run.box.left + 3, run.box.top + 3);
    SetCursorPos(p.x, p.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
  };
  openWith({
      // A press beside the link, then one on it: input comes in order, so once the link has
      // been opened the first press has been taken too.
      {nullptr,
       [&](HWND w) {
         click(w, about.view().page().lines.at(4).runs.at(0));
         click(w, about.view().page().lines.at(6).runs.at(0));
       }},
      {[&](HWND) { return !opened.empty(); },
       [&](HWND w) {
         EXPECT_EQ(opened, std::vector<std::string>{kMakerAddress})
             << "only the press on the link opens it";
         EXPECT_TRUE(IsWindowVisible(w));
         EXPECT_FALSE(IsWindowEnabled(main.window()));
         PostMessageA(okButton(w), BM_CLICK, 0, 0);
       }},
  });
  EXPECT_EQ(opened.size(), 1u);
}

using AboutCommand = test::ApplicationFixture;

TEST_F(AboutCommand, ToolBarButtonAndRowMenuItemOpenTheSameWindowModally) {
  HWND main = app.mainWindow().window();
  std::vector<HWND> seen;
  int tick = 0;
  test::Ticker ticker([&] {
    HWND w = FindWindowA(AboutWindow::kClassName, nullptr);
    if (!w) return;
    if (++tick % 5 != 0) return;
    seen.push_back(w);
    EXPECT_EQ(test::windowText(w), gbk(u8"关于"));
    EXPECT_EQ(GetWindow(w, GW_OWNER), main);
    EXPECT_EQ(test::windowText(GetDlgItem(w, AboutWindow::kViewId)), aboutText());
    EXPECT_FALSE(IsWindowEnabled(main));
    PostMessageA(GetDlgItem(w, AboutWindow::kOkButtonId), BM_CLICK, 0, 0);
  });
  // Tool bar button 3; the row menu's item dispatches the same command.
  SendMessageA(main, WM_COMMAND, MAKEWPARAM(kFirstToolButtonId + 3, BN_CLICKED),
               reinterpret_cast<LPARAM>(app.mainWindow().toolBar()));
  EXPECT_EQ(seen.size(), 1u) << "the click returns once the window has closed";
  EXPECT_TRUE(IsWindowEnabled(main));
  app.dispatch(Command::About);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(IsWindowEnabled(main));
}

}  // namespace
}  // namespace vorlix
