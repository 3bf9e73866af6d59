// The main window as created, its resize rule, file drops, and its close.
#include "app/win32/main_window.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/layout.h"
#include "app/win32/application.h"
#include "base/win32/wide_text.h"
#include "harness.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

using test::pump;
using test::pumpUntil;

using MainWindowTest = test::MainWindowFixture;

TEST_F(MainWindowTest, StandsCentredAtItsOuterSizeWithItsStyles) {
  HWND w = main.window();
  EXPECT_EQ(test::windowText(w), gbk(u8"Vorlix (文件MD5,SHA1 快速获取器)"));
  const RECT r = test::windowRect(w);
  const POINT at = test::screenCentreFor({884, 365});
  EXPECT_EQ(r.right - r.left, 884);
  EXPECT_EQ(r.bottom - r.top, 365);
  EXPECT_EQ(r.left, at.x);
  EXPECT_EQ(r.top, at.y);
  const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
  for (LONG_PTR bit : {WS_CAPTION, WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX})
    EXPECT_EQ(style & bit, bit) << std::hex << bit;
  EXPECT_FALSE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_EQ(GetMenu(w), nullptr);
  EXPECT_EQ(GetClassLongPtrA(w, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
  EXPECT_NE(GetClassLongPtrA(w, GCLP_HICON), 0);
  EXPECT_NE(GetClassLongPtrA(w, GCLP_HICONSM), 0);
}

TEST_F(MainWindowTest, ResultListHasItsColumnsStylesAndFont) {
  HWND list = main.list();
  const LONG_PTR style = GetWindowLongPtrA(list, GWL_STYLE);
  EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_TRUE(style & LVS_SINGLESEL);
  EXPECT_FALSE(style & LVS_SHOWSELALWAYS);  // the highlight hides without focus
  EXPECT_FALSE(style & LVS_NOSORTHEADER);   // header items behave as buttons
  EXPECT_TRUE(style & WS_TABSTOP);
  EXPECT_TRUE(GetWindowLongPtrA(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  const DWORD ex = ListView_GetExtendedListViewStyle(list);
  EXPECT_EQ(ex & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_FLATSB),
            DWORD(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_FLATSB));
  EXPECT_FALSE(ex & (LVS_EX_HEADERDRAGDROP | LVS_EX_CHECKBOXES | LVS_EX_TRACKSELECT));
  EXPECT_EQ(ListView_GetTextColor(list), RGB(0, 0, 0));
  EXPECT_EQ(ListView_GetBkColor(list), RGB(255, 255, 255));

  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfCharSet, 134);
  EXPECT_STREQ(font.lfFaceName, "\xCB\xCE\xCC\xE5");  // 宋体

  const struct {
    const char* caption;
    int width;
  } columns[] = {{"\xCE\xC4\xBC\xFE\xC3\xFB", 120},
                 {"MD5", 220},
                 {"SHA1", 260},
                 {"\xCE\xC4\xBC\xFE\xB4\xF3\xD0\xA1", 80},
                 {"\xD0\xDE\xB8\xC4\xCA\xB1\xBC\xE4", 130},
                 {"\xC2\xB7\xBE\xB6", 180},
                 {"SHA256", 0},
                 {"SHA512", 0}};
  HWND header = ListView_GetHeader(list);
  ASSERT_EQ(Header_GetItemCount(header), 8);
  for (int i = 0; i < 8; ++i) {
    char caption[64] = {};
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = caption;
    column.cchTextMax = sizeof caption;
    ASSERT_TRUE(SendMessageA(list, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ(caption, columns[i].caption) << i;
    if (columns[i].width) {
      EXPECT_EQ(column.cx, columns[i].width) << i;
    }
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT) << i;
  }
  // SHA256 shows 64 digits whole and SHA512 128, the widest of them too, with a cell's margins
  // around them, and each is no wider than that.
  for (const auto& [column, digits] : {std::pair{6, 64}, std::pair{7, 128}}) {
    const int width = ListView_GetColumnWidth(list, column);
    int widest = 0;
    for (const char digit : std::string("0123456789ABCDEF"))
      widest = std::max(widest, ListView_GetStringWidth(list, std::string(digits, digit).c_str()));
    EXPECT_GE(width, widest + 12) << column;
    EXPECT_LE(width, widest + 24) << column;
  }
  EXPECT_EQ(main.table().rowCount(), 0);
  EXPECT_EQ(main.table().selectedRow(), -1);
}

TEST_F(MainWindowTest, StatusBarHasTwoEmptyPanesWithoutGrip) {
  HWND status = main.statusBar();
  int edges[4] = {};
  ASSERT_EQ(SendMessageA(status, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 2);
  EXPECT_EQ(edges[0], 600);
  EXPECT_EQ(edges[1], 1880);
  EXPECT_FALSE(GetWindowLongPtrA(status, GWL_STYLE) & SBARS_SIZEGRIP);
  EXPECT_EQ(main.paneText(0), "");
  EXPECT_EQ(main.paneText(1), "");
  main.setPaneText(0, "abc");
  main.setPaneText(2, "ignored");
  main.setPaneText(-1, "ignored");
  EXPECT_EQ(main.paneText(0), "abc");
  EXPECT_EQ(main.paneText(1), "");
}

TEST_F(MainWindowTest, ListFollowsTheClientArea) {
  HWND w = main.window();
  auto listRect = [&] {
    RECT r = test::windowRect(main.list());
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  auto expectFollows = [&](const char* what) {
    const SIZE client = test::clientSize(w);
    const Size want = resultListSize({client.cx, client.cy}, 96, client.cy);
    const RECT r = listRect();
    EXPECT_EQ(r.right - r.left, want.width) << what;
    EXPECT_EQ(r.bottom - r.top, want.height) << what;
    if (want.width > 0) {
      EXPECT_EQ(r.left, 3) << what;
      EXPECT_EQ(r.top, 54) << what;
    }
  };
  expectFollows("as created");

  // A client area of 100 x 60: the list is 92 x 0.
  RECT frame{0, 0, 100, 60};
  AdjustWindowRectEx(&frame, GetWindowLongA(w, GWL_STYLE), FALSE, GetWindowLongA(w, GWL_EXSTYLE));
  SetWindowPos(w, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
  pump();
  const SIZE small = test::clientSize(w);
  if (small.cx == 100 && small.cy == 60) {
    EXPECT_EQ(test::outerSize(main.list()).cx, 92);
    EXPECT_EQ(test::outerSize(main.list()).cy, 0);
  }
  expectFollows("small");

  ASSERT_TRUE(test::minimise(w));
  EXPECT_EQ(test::outerSize(main.list()).cx, 0);
  EXPECT_EQ(test::outerSize(main.list()).cy, 0);

  ASSERT_TRUE(test::restore(w));
  pump();
  expectFollows("restored");

  ShowWindow(w, SW_MAXIMIZE);
  ASSERT_TRUE(pumpUntil([&] { return IsZoomed(w) != 0; }));
  pump();
  expectFollows("maximised");
  EXPECT_GT(test::outerSize(main.list()).cx, 860);
}

TEST_F(MainWindowTest, DropGivesItsFilesInOrder) {
  const std::string longPath = "C:\\" + std::string(300, 'x') + "\\file.bin";
  const std::string chinese = std::string("D:\\") + test::kChinese + "\\b.txt";
  std::vector<std::string> many;
  for (int i = 0; i < 3000; ++i) many.push_back("C:\\many\\" + std::to_string(i));
  const std::vector<std::string> cases[] = {
      {"C:\\one.txt"},
      {"C:\\a", chinese, "C:\\c"},
      {"C:\\short", longPath},
      many,
  };
  for (const bool wide : {false, true}) {
    for (const auto& paths : cases) {
      dropped.clear();
      PostMessageA(main.window(), WM_DROPFILES,
                   reinterpret_cast<WPARAM>(test::makeDrop(paths, {10, 10}, wide)), 0);
      ASSERT_TRUE(pumpUntil([&] { return !dropped.drops().empty(); }));
      const auto drops = dropped.drops();
      ASSERT_EQ(drops.size(), 1u);
      ASSERT_EQ(drops[0].size(), paths.size()) << (wide ? "wide" : "ANSI");
      // A wide drop's texts are the worker's to make.
      for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(drops[0][i].text, wide ? "" : paths[i]) << i;
        EXPECT_EQ(drops[0][i].path.native(), wideText(paths[i])) << i;
      }
    }
  }
}

TEST_F(MainWindowTest, CellReadsGuardRowsAndReadWholeTexts) {
  const std::string longPath = "C:\\" + std::string(5000, 'p') + "\\n";
  test::addFiles(main, {"C:\\a\\m", longPath});
  EXPECT_EQ(main.table().cellText(1, ResultColumn::Path), longPath);
  EXPECT_EQ(main.table().cellText(0, ResultColumn::Name), "m");
  EXPECT_EQ(main.table().cellText(0, ResultColumn::Sha1), "");
  EXPECT_EQ(main.table().cellText(7, ResultColumn::Name), "");
  EXPECT_EQ(main.table().cellText(-1, ResultColumn::Name), "");
  EXPECT_EQ(main.table().rowCount(), 2);
  EXPECT_EQ(ListView_GetItemCount(main.list()), 2);
  ListView_SetItemState(main.list(), 1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(main.table().selectedRow(), 1);
}

TEST_F(MainWindowTest, TheListShowsTheTableAsOtherProgramsReadIt) {
  const std::string path = std::string(600, 'p') + "\\" + test::kChineseTxt;
  test::addFiles(main, {path});
  EXPECT_EQ(ListView_GetItemCount(main.list()), 1);
  struct Case {
    int column, room;
    std::string read;
  };
  const Case cases[] = {
      {0, 64, test::kChineseTxt},
      {0, 4, std::string(test::kChinese, 2)},  // no half of a character
      {0, 2, ""},
      {5, 1024, path},
      {5, 600, std::string(599, 'p')},
      {1, 64, test::kInWork},
  };
  for (const Case& c : cases) {
    std::vector<char> buffer(static_cast<size_t>(c.room), 'x');
    LVITEMA item{};
    item.iSubItem = c.column;
    item.pszText = buffer.data();
    item.cchTextMax = c.room;
    SendMessageA(main.list(), LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::string(item.pszText), c.read) << c.column << " in " << c.room;
  }
}

TEST_F(MainWindowTest, TypingInTheListGoesToTheRowWhoseNameBeginsSo) {
  test::addFiles(main, {"C:\\alpha.txt", "C:\\Beta.bin", "C:\\d\\beta2.bin", "gamma"});
  SetFocus(main.list());
  struct Case {
    char typed;
    int selected;
  };
  // Each letter comes long enough after the last one to start a new search.
  const Case cases[] = {{'b', 1}, {'g', 3}, {'A', 0}, {'z', 0}};
  for (const Case& c : cases) {
    test::pumpFor(1100);
    SendMessageA(main.list(), WM_CHAR, c.typed, 1);  // a repeat count of 1
    pump();
    EXPECT_EQ(main.table().selectedRow(), c.selected) << c.typed;
  }
}

TEST_F(MainWindowTest, CloseRequestsReachTheCloseStep) {
  PostMessageA(main.window(), WM_CLOSE, 0, 0);
  pumpUntil([&] { return closeRequests == 1; });
  EXPECT_EQ(closeRequests, 1);
  // Esc while the list has the focus closes the main window too.
  SetFocus(main.list());
  PostMessageA(main.list(), WM_KEYDOWN, VK_ESCAPE, 0);
  pumpUntil([&] { return closeRequests == 2; });
  EXPECT_EQ(closeRequests, 2);
  EXPECT_TRUE(IsWindow(main.window()));
}

TEST(Program, StartupFailureShowsTheErrorBoxAndGivesMinusOne) {
  test::BoxWatcher boxes;
  EXPECT_EQ(Application::startupFailed(), -1);
  const auto seen = boxes.boxes();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, gbk(u8"错误"));
  EXPECT_EQ(seen[0].text, gbk(u8"运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n"));
  EXPECT_EQ(seen[0].icon, static_cast<UINT>(MB_ICONERROR));
}

TEST(Program, CarriesVersionThreeAndAllIconSizes) {
  const std::string exe = test::programFolder() + "Vorlix.exe";
  DWORD ignored = 0;
  std::vector<char> info(GetFileVersionInfoSizeA(exe.c_str(), &ignored));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoA(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00030000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00030000u);

  HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  for (int size : {48, 32, 16}) {
    HICON icon =
        static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(1), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(icon, &ii));
    BITMAP bm{};
    GetObjectA(ii.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, size);
    EXPECT_EQ(bm.bmBitsPixel, 32) << size;
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    DestroyIcon(icon);
  }
  FreeLibrary(module);
}

// The real program: a close request or Esc ends it at once with exit code 0.
TEST(Program, CloseAndEscEndItWithExitCodeZero) {
  const std::string exe = "\"" + test::programFolder() + "Vorlix.exe\"";
  for (int way = 0; way < 3; ++way) {
    const DWORD code = test::runAndWait(exe, [&](DWORD pid) {
      HWND w = test::findWindowOf(pid, "Vorlix.MainWindow");
      ASSERT_NE(w, nullptr);
      if (way == 0) PostMessageA(w, WM_CLOSE, 0, 0);
      if (way == 1) PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
      if (way == 2)
        PostMessageA(FindWindowExA(w, nullptr, WC_LISTVIEWA, nullptr), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(code, 0u) << "way " << way;
  }
}

}  // namespace
}  // namespace vorlix
