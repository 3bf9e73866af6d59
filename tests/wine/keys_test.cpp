// The keyboard, where no key runs a command: the focus in the list, the row menu by its keys, the
// tool bar reached with Tab and pressed with Space or Enter, and Esc.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "app/win32/main_window.h"
#include "app/win32/row_menu.h"
#include "harness.h"

namespace vorlix {
namespace {

using test::pump;
using test::pumpUntil;

// The releases of keys that this thread has taken from its queue.
thread_local std::vector<WPARAM> released;

LRESULT CALLBACK noteRelease(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE &&
      (message->message == WM_KEYUP || message->message == WM_SYSKEYUP))
    released.push_back(message->wParam);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Keys as the keyboard gives them, through the system's input queue: held modifiers, then the
// key pressed and let go. Returns once this thread has taken the last release from its queue
// and handled it.
void press(WORD key, std::initializer_list<WORD> held = {}) {
  std::vector<INPUT> inputs;
  auto add = [&](WORD k, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = k;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  for (WORD k : held) add(k, false);
  add(key, false);
  add(key, true);
  for (WORD k : held) add(k, true);
  const WPARAM last = held.size() ? *(held.end() - 1) : key;
  released.clear();
  HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, &noteRelease, nullptr, GetCurrentThreadId());
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  EXPECT_TRUE(pumpUntil([&] {
    for (WPARAM k : released) {
      if (k == last || (last == VK_SHIFT && k == VK_LSHIFT)) return true;
    }
    return false;
  })) << "key "
      << key << " not handled";
  UnhookWindowsHookEx(hook);
}

// Makes a window of this thread the active one, asking again while the window manager has
// another in mind.
bool activate(HWND window) {
  return pumpUntil([&] {
    if (GetActiveWindow() != window) SetForegroundWindow(window);
    return GetActiveWindow() == window;
  });
}

int selectedRow(HWND list) {
  return static_cast<int>(
      SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
}

// The captions of a menu's items, "" for a separator.
std::vector<std::string> captions(HMENU menu) {
  std::vector<std::string> all;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = {};
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    all.push_back(text);
  }
  return all;
}

class KeysTest : public test::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    SetForegroundWindow(main.window());
    ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == main.window(); }));
  }
  void addRows(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("row" + std::to_string(i));
    test::addFiles(main, names);
  }
};

TEST_F(KeysTest, TheListHasTheFocusAtStartAndWhenTheWindowIsActivatedAgain) {
  EXPECT_EQ(GetFocus(), main.list());
  HWND other = CreateWindowExA(0, "STATIC", "another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                               0, 200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  for (const bool toolBarFirst : {false, true}) {
    if (toolBarFirst) press(VK_TAB);
    ASSERT_TRUE(activate(other));
    EXPECT_FALSE(IsChild(main.window(), GetFocus()));
    ASSERT_TRUE(activate(main.window()));
    // Back where it was, the list at first.
    EXPECT_EQ(GetFocus(), toolBarFirst ? main.toolBar() : main.list()) << toolBarFirst;
  }
  DestroyWindow(other);
}

TEST_F(KeysTest, ArrowsHomeAndEndMoveTheSelectionAtOnce) {
  addRows(4);
  struct Case {
    WORD key;
    int selected;
  };
  const Case cases[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_END, 3}, {VK_UP, 2}, {VK_HOME, 0}};
  for (const Case& c : cases) {
    press(c.key);
    EXPECT_EQ(selectedRow(main.list()), c.selected) << c.key;
  }
  EXPECT_TRUE(commands.empty());
}

TEST_F(KeysTest, NoKeyInTheListRunsACommand) {
  addRows(2);
  press(VK_DOWN);
  for (WORD key : {VK_RETURN, VK_SPACE, VK_DELETE, VK_F5, VK_INSERT}) press(key);
  for (WORD key : {WORD{'C'}, WORD{'S'}, WORD{'O'}, WORD{'A'}, WORD{VK_INSERT}})
    press(key, {VK_CONTROL});
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(closeRequests, 0);
}

// Shift+F10 and the menu key open the row menu with the items of a right click, at the selected
// row's start below it, or at the list's corner when no row is selected; its command runs.
TEST_F(KeysTest, ShiftF10AndTheMenuKeyOpenTheRowMenu) {
  addRows(3);
  const std::vector<std::string> items = captions(GetSubMenu(buildRowMenu().get(), 0));
  struct Case {
    WORD key;
    std::initializer_list<WORD> held;
    int row;  // selected, or -1
  };
  const Case cases[] = {
      {VK_F10, {VK_SHIFT}, 1}, {VK_APPS, {}, 2}, {VK_F10, {VK_SHIFT}, -1}, {VK_APPS, {}, -1}};
  for (const Case& c : cases) {
    ListView_SetItemState(main.list(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (c.row >= 0) ListView_SetItemState(main.list(), c.row, LVIS_SELECTED, LVIS_SELECTED);
    POINT corner{};
    if (c.row >= 0) {
      RECT bounds{};
      ListView_GetItemRect(main.list(), c.row, &bounds, LVIR_BOUNDS);
      corner = {bounds.left, bounds.bottom};
    }
    ClientToScreen(main.list(), &corner);
    commands.clear();
    std::atomic<bool> seen{false};
    RECT at{};
    std::vector<std::string> shown;
    // The menu's own loop runs on this thread; another finds it, reads it and chooses 复制SHA1.
    std::thread driver([&] {
      for (int i = 0; i < 250 && !seen; ++i) {
        HWND popup = FindWindowA("#32768", nullptr);
        if (popup && IsWindowVisible(popup)) {
          GetWindowRect(popup, &at);
          shown = captions(reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0)));
          seen = true;
          for (int d = 0; d < 2; ++d) PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 0);
          PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
        }
        Sleep(20);
      }
    });
    press(c.key, c.held);
    pumpUntil([&] { return !commands.empty(); }, 5000);
    driver.join();
    EXPECT_TRUE(seen) << c.key << " " << c.row;
    EXPECT_EQ(shown, items);
    EXPECT_EQ(at.left, corner.x) << c.key << " " << c.row;
    EXPECT_EQ(at.top, corner.y) << c.key << " " << c.row;
    EXPECT_EQ(commands, std::vector<Command>{Command::CopySha1});
    EXPECT_EQ(selectedRow(main.list()), c.row) << "the menu acts on the selected row";
  }
}

TEST_F(KeysTest, TabReachesTheToolBarWhereArrowsMoveAndSpaceOrEnterPresses) {
  HWND bar = main.toolBar();
  const auto hot = [&] { return static_cast<int>(SendMessageA(bar, TB_GETHOTITEM, 0, 0)); };
  press(VK_TAB);
  EXPECT_EQ(GetFocus(), bar);
  EXPECT_EQ(hot(), 0);
  press(VK_RIGHT);
  EXPECT_EQ(hot(), 1);
  EXPECT_TRUE(commands.empty()) << "moving presses nothing";
  press(VK_SPACE);
  press(VK_RIGHT);
  press(VK_RETURN);
  press(VK_LEFT);
  press(VK_LEFT);
  EXPECT_EQ(hot(), 0);
  EXPECT_EQ(commands, (std::vector<Command>{Command::CopyRow, Command::SaveLog}));
  press(VK_TAB);
  EXPECT_EQ(GetFocus(), main.list());
  press(VK_TAB, {VK_SHIFT});
  EXPECT_EQ(GetFocus(), bar);
  press(VK_TAB, {VK_SHIFT});
  EXPECT_EQ(GetFocus(), main.list());
  // Esc keeps its meaning on the tool bar: it closes the window.
  press(VK_TAB);
  press(VK_ESCAPE);
  EXPECT_EQ(closeRequests, 1);
}

}  // namespace
}  // namespace vorlix
