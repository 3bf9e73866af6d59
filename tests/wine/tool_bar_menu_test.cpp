// The tool bar and the row menu of the main window, and the commands they dispatch.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/win32/application.h"
#include "app/win32/command_table.h"
#include "app/win32/row_menu.h"
#include "harness.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

using test::pump;
using test::pumpFor;
using test::pumpUntil;

class ToolBarMenuTest : public test::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    SetForegroundWindow(main.window());
    pump();
  }
  void clickButton(int index) {
    SendMessageA(main.window(), WM_COMMAND, MAKEWPARAM(kFirstToolButtonId + index, BN_CLICKED),
                 reinterpret_cast<LPARAM>(main.toolBar()));
  }
};

TEST_F(ToolBarMenuTest, ToolBarHasItsFourButtonsTipsAndStyles) {
  HWND bar = main.toolBar();
  const LONG_PTR style = GetWindowLongPtrA(bar, GWL_STYLE);
  for (LONG_PTR bit : {TBSTYLE_FLAT, TBSTYLE_WRAPABLE, TBSTYLE_TOOLTIPS, TBSTYLE_TRANSPARENT})
    EXPECT_EQ(style & bit, bit) << std::hex << bit;
  EXPECT_FALSE(style & (TBSTYLE_LIST | CCS_NODIVIDER));
  EXPECT_EQ(style & CCS_BOTTOM, CCS_TOP);
  RECT r = test::windowRect(bar);
  MapWindowPoints(nullptr, main.window(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, test::clientSize(main.window()).cx);
  RECT button{};
  SendMessageA(bar, TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&button));
  EXPECT_LE(button.bottom, 56) << "the buttons stand above the list";
  EXPECT_EQ(GetWindow(main.list(), GW_HWNDPREV), nullptr) << "the list lies over the bar's margin";

  HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(bar, TB_GETIMAGELIST, 0, 0));
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(images), 4);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  EXPECT_EQ(cx, 32);
  EXPECT_EQ(cy, 32);
  EXPECT_EQ(ImageList_GetBkColor(images), RGB(255, 255, 255));

  const struct {
    std::string text;
    int image;
    std::string tip;
  } want[] = {{gbk(u8"打开"), 2, gbk(u8"打开一个或者多个文件来检测")},
              {gbk(u8"复制"), 3, gbk(u8"复制选中的MD5数据")},
              {gbk(u8"保存"), 1, gbk(u8"保存检测到的文本")},
              {gbk(u8"关于"), 0, gbk(u8"关于")}};
  ASSERT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 4);
  for (int i = 0; i < 4; ++i) {
    TBBUTTON button{};
    ASSERT_TRUE(SendMessageA(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)));
    EXPECT_EQ(button.iBitmap, want[i].image) << i;
    EXPECT_TRUE(button.fsState & TBSTATE_ENABLED) << i;
    EXPECT_EQ(button.fsStyle & (BTNS_CHECK | BTNS_DROPDOWN | BTNS_SEP), 0) << i;
    char text[64] = {};
    SendMessageA(bar, TB_GETBUTTONTEXTA, button.idCommand, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::string(text), want[i].text) << i;

    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = reinterpret_cast<HWND>(SendMessageA(bar, TB_GETTOOLTIPS, 0, 0));
    info.hdr.idFrom = button.idCommand;
    info.hdr.code = TTN_GETDISPINFOA;
    SendMessageA(main.window(), WM_NOTIFY, button.idCommand, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(std::string(info.lpszText), want[i].tip) << i;
  }
  EXPECT_NE(SendMessageA(bar, TB_GETTOOLTIPS, 0, 0), 0);
}

TEST_F(ToolBarMenuTest, EachButtonDispatchesItsCommand) {
  for (int i = 0; i < 4; ++i) clickButton(i);
  clickButton(4);  // no such button
  EXPECT_EQ(commands, (std::vector<Command>{Command::Open, Command::CopyRow, Command::SaveLog,
                                            Command::About}));
  EXPECT_EQ(toolBarCommand(-1), std::nullopt);
  EXPECT_EQ(toolBarCommand(4), std::nullopt);
}

using ToolBarCommands = test::ApplicationFixture;

// Through the whole program: with an empty table the exports refuse, each with its own text.
TEST_F(ToolBarCommands, ExportsOnAnEmptyTableRefuse) {
  test::BoxWatcher boxes;
  HWND bar = app.mainWindow().toolBar();
  for (int index : {1, 2}) {
    SendMessageA(app.mainWindow().window(), WM_COMMAND,
                 MAKEWPARAM(kFirstToolButtonId + index, BN_CLICKED), reinterpret_cast<LPARAM>(bar));
  }
  for (Command c : {Command::CopyMd5, Command::CopySha1, Command::CopyRuxaLine}) app.dispatch(c);
  const auto seen = boxes.boxes();
  const std::string want[] = {gbk(u8"未选中任何数据"), gbk(u8"无任何数据"), gbk(u8"无任何数据"),
                              gbk(u8"无任何数据"), gbk(u8"无任何数据")};
  ASSERT_EQ(seen.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(seen[i].title, gbk(u8"提示")) << i;
    EXPECT_EQ(seen[i].text, want[i]) << i;
  }
  EXPECT_FALSE(app.mainWindow().progress().isOpen());
}

TEST(RowMenu, HasItsItemsUnderOneHiddenEntry) {
  MenuHandle menu = buildRowMenu();
  ASSERT_EQ(GetMenuItemCount(menu.get()), 1);
  char caption[64] = {};
  GetMenuStringA(menu.get(), 0, caption, sizeof caption, MF_BYPOSITION);
  EXPECT_STREQ(caption, "Listview_M");
  HMENU items = GetSubMenu(menu.get(), 0);
  // Empty: a separator line.
  const std::string want[] = {
      gbk(u8"复制MD5"),  gbk(u8"复制SHA1"),       gbk(u8"复制SHA256"), gbk(u8"复制SHA512"),   "",
      gbk(u8"复制本行"), gbk(u8"复制为RUXA格式"), gbk(u8"保存到文件"), gbk(u8"保存校验文件"), "",
      gbk(u8"关于")};
  ASSERT_EQ(GetMenuItemCount(items), 11);
  for (int i = 0; i < 11; ++i) {
    MENUITEMINFOA info{};
    char text[64] = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU | MIIM_ID;
    info.dwTypeData = text;
    info.cch = sizeof text;
    ASSERT_TRUE(GetMenuItemInfoA(items, i, TRUE, &info));
    if (want[i].empty()) {
      EXPECT_TRUE(info.fType & MFT_SEPARATOR) << i;
      continue;
    }
    EXPECT_EQ(std::string(text), want[i]) << i;
    EXPECT_EQ(info.hSubMenu, nullptr) << i;
    EXPECT_FALSE(info.fState & (MFS_GRAYED | MFS_CHECKED)) << i;
    EXPECT_EQ(strchr(text, '\t'), nullptr) << "no shortcut: " << i;
  }
  const Command commands[] = {Command::CopyMd5,    Command::CopySha1,         Command::CopySha256,
                              Command::CopySha512, Command::CopyRow,          Command::CopyRuxaLine,
                              Command::SaveLog,    Command::SaveChecksumFile, Command::About};
  int k = 0;
  for (int i = 0; i < 11; ++i) {
    if (want[i].empty()) continue;
    EXPECT_EQ(menuCommand(GetMenuItemID(items, i)), commands[k++]);
  }
}

// Finds the popup menu window of this process from another thread, notes where it stands and
// chooses an item by keys (or closes it with Esc when `downs` is negative).
struct MenuDriver {
  std::atomic<bool> seen{false};
  RECT at{};
  std::thread thread;
  explicit MenuDriver(int downs) {
    thread = std::thread([this, downs] {
      HWND popup = test::findWindowOf(GetCurrentProcessId(), "#32768");
      if (!popup) return;
      GetWindowRect(popup, &at);
      seen = true;
      // The menu's loop takes the keys in order, also those that come before it runs.
      for (int d = 0; d < downs; ++d) PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageA(popup, WM_KEYDOWN, downs < 0 ? VK_ESCAPE : VK_RETURN, 0);
    });
  }
  ~MenuDriver() { thread.join(); }
};

void rightClick(HWND list, POINT client) {
  POINT screen = client;
  ClientToScreen(list, &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(client.x, client.y));
  PostMessageA(list, WM_RBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

TEST_F(ToolBarMenuTest, RightClickSelectsTheRowAndOpensTheMenuBesideThePointer) {
  test::addFiles(main, {"C:\\row0", "C:\\row1", "C:\\row2"});
  RECT second{};
  ListView_GetItemRect(main.list(), 1, &second, LVIR_BOUNDS);
  const POINT click{second.left + 40, (second.top + second.bottom) / 2};
  {
    MenuDriver driver(2);  // the second item: 复制SHA1
    rightClick(main.list(), click);
    ASSERT_TRUE(pumpUntil([&] { return !commands.empty(); }));
    POINT screen = click;
    ClientToScreen(main.list(), &screen);
    EXPECT_TRUE(driver.seen);
    EXPECT_EQ(driver.at.left, screen.x + 3);
    EXPECT_EQ(driver.at.top, screen.y + 3);
  }
  EXPECT_EQ(main.table().selectedRow(), 1);
  EXPECT_EQ(commands, std::vector<Command>{Command::CopySha1});
}

TEST_F(ToolBarMenuTest, MenuOpensBelowTheRowsAndClosingItChoosesNothing) {
  RECT client{};
  GetClientRect(main.list(), &client);
  {
    MenuDriver driver(-1);
    rightClick(main.list(), {60, client.bottom - 20});  // an empty table
    ASSERT_TRUE(pumpUntil([&] { return driver.seen.load(); }));
    pumpFor(200);
  }
  EXPECT_TRUE(commands.empty());
}

TEST_F(ToolBarMenuTest, RightClickOnTheHeaderOpensNoMenu) {
  HWND header = ListView_GetHeader(main.list());
  std::atomic<bool> stop{false}, seen{false};
  std::thread watch([&] {
    while (!stop) {
      if (HWND popup = test::findWindowOf(GetCurrentProcessId(), "#32768", 0)) {
        seen = true;
        PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
      }
    }
  });
  PostMessageA(header, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 5));
  PostMessageA(header, WM_RBUTTONUP, 0, MAKELPARAM(30, 5));
  pumpFor(400);
  stop = true;
  watch.join();
  EXPECT_FALSE(seen);
  EXPECT_TRUE(commands.empty());
}

}  // namespace
}  // namespace vorlix
