// High contrast: while the system's mode is on, the list, the progress label and the About page
// are drawn in the system's colours, rows without their tints; without it every colour stays.
// Wine has no high-contrast mode, so the program is handed the test's own, and the colours of
// High Contrast Black are set with SetSysColors (and set back afterwards).
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <wincrypt.h>  // CALG_SHA_256

#include <cstdlib>
#include <iterator>
#include <string>
#include <tuple>

#include "app/win32/application.h"
#include "app/win32/result_list.h"
#include "harness.h"
#include "support/gbk.h"
#include "windows/win32/about_window.h"

namespace vorlix {
namespace {

using test::gbk;
using test::pump;
using test::pumpUntil;

// The system's colours of High Contrast Black for as long as it lives; the old ones afterwards.
class HighContrastBlack {
 public:
  HighContrastBlack() {
    for (size_t i = 0; i < std::size(kElements); ++i) saved_[i] = GetSysColor(kElements[i]);
    SetSysColors(static_cast<int>(std::size(kElements)), kElements, kColours);
  }
  ~HighContrastBlack() { SetSysColors(static_cast<int>(std::size(kElements)), kElements, saved_); }
  HighContrastBlack(const HighContrastBlack&) = delete;
  HighContrastBlack& operator=(const HighContrastBlack&) = delete;

 private:
  static constexpr INT kElements[] = {COLOR_WINDOW,   COLOR_WINDOWTEXT, COLOR_BTNFACE,
                                      COLOR_BTNTEXT,  COLOR_HIGHLIGHT,  COLOR_HIGHLIGHTTEXT,
                                      COLOR_HOTLIGHT, COLOR_GRAYTEXT};
  static constexpr COLORREF kColours[] = {RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 0, 0),
                                          RGB(255, 255, 255), RGB(26, 235, 255),  RGB(0, 0, 0),
                                          RGB(255, 255, 0),   RGB(63, 242, 63)};
  COLORREF saved_[std::size(kElements)] = {};
};

bool alike(COLORREF a, COLORREF b, int tolerance = 60) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
             std::abs(GetBValue(a) - GetBValue(b)) <=
         tolerance;
}

// Whether some pixel of the area is (close to) the colour: text drawn in it.
bool shows(const test::Picture& picture, const RECT& area, COLORREF colour) {
  for (int y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, picture.height); ++y) {
    for (int x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, picture.width); ++x) {
      if (alike(picture.at(x, y), colour)) return true;
    }
  }
  return false;
}

RECT whole(const test::Picture& picture) { return {0, 0, picture.width, picture.height}; }

// The main window over a checksum list that one file matches and one does not, with the
// high-contrast mode the test sets.
class HighContrastTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::showApplication(app));
    const std::string good = "matching bytes", bad = "other bytes";
    std::string list;
    for (const auto& [name, content, listed] :
         {std::tuple{"good.txt", good, good}, std::tuple{"bad.txt", bad, good + "!"}}) {
      folder.file(name, content);
      std::string digest = test::systemDigest(listed, CALG_SHA_256);
      CharLowerA(digest.data());
      list += digest + "  " + name + "\n";
    }
    list += std::string(64, '0') + "  gone.txt\n";  // not there: grey
    const std::string sums = folder.file("SHA256SUMS", list);
    app.batches().start(test::membersOf({sums}));
    ASSERT_TRUE(pumpUntil(
        [&] { return app.batches().running() == 0 && ListView_GetItemCount(list_()) == 4; }));
    SetForegroundWindow(main().window());
    SetFocus(list_());
    pump();
  }
  void TearDown() override {
    pumpUntil([&] { return app.batches().running() == 0; });
  }
  MainWindow& main() { return app.mainWindow(); }
  HWND list_() { return main().list(); }

  // A point of a row's background: the right end of its size cell, clear of any text.
  POINT rowGround(int row) {
    RECT bounds{};
    ListView_GetItemRect(list_(), row, &bounds, LVIR_BOUNDS);
    int x = bounds.left;
    for (int column = 0; column <= static_cast<int>(ResultColumn::Size); ++column)
      x += ListView_GetColumnWidth(list_(), column);
    return {x - 4, (bounds.top + bounds.bottom) / 2};
  }
  RECT nameCell(int row) {
    RECT bounds{};
    ListView_GetItemRect(list_(), row, &bounds, LVIR_LABEL);
    return bounds;
  }
  void changeSetting() {
    for (HWND w : {main().window(), main().progress().window()}) {
      if (w) SendMessageA(w, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    }
    pump();
  }

  bool highContrast = false;
  test::TempFolder folder;
  Application app{GetModuleHandleA(nullptr), [] {}, [this] { return highContrast; }};
};

TEST_F(HighContrastTest, TheListTheProgressLabelAndTheAboutPageTakeTheSystemsColours) {
  highContrast = true;
  HighContrastBlack colours;  // the system tells every window of the change
  pump();
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), ground = GetSysColor(COLOR_WINDOW);
  EXPECT_EQ(ListView_GetTextColor(list_()), text);
  EXPECT_EQ(ListView_GetTextBkColor(list_()), ground);
  EXPECT_EQ(ListView_GetBkColor(list_()), ground);
  ListView_SetItemState(list_(), 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  pump();
  const test::Picture shown = test::printClient(list_());
  for (int row : {1, 2, 3}) {
    const POINT at = rowGround(row);
    EXPECT_EQ(shown.at(at.x, at.y), ground) << "row " << row << " carries no tint";
    EXPECT_TRUE(shows(shown, nameCell(row), text)) << "row " << row;
  }
  const POINT selected = rowGround(0);
  EXPECT_EQ(shown.at(selected.x, selected.y), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_TRUE(shows(shown, nameCell(0), GetSysColor(COLOR_HIGHLIGHTTEXT)));

  ProgressWindow& progress = main().progress();
  ASSERT_TRUE(progress.open());
  progress.setStep(gbk(u8"正在检测MD5：C:\\good.txt"));
  pump();
  const test::Picture label = test::printClient(progress.stepLabel());
  EXPECT_EQ(label.at(label.width - 1, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_TRUE(shows(label, whole(label), GetSysColor(COLOR_BTNTEXT))) << "never black on black";
  progress.close();
  pump();

  AboutWindow about(
      GetModuleHandleA(nullptr), [](const std::string&) {}, [this] { return highContrast; });
  bool seen = false;
  test::Ticker ticker([&] {
    if (!about.window() || seen) return;
    seen = true;
    const test::Picture page = test::printClient(about.view().window());
    EXPECT_EQ(page.at(page.width - 2, page.height - 2), ground);
    const PageLayout& layout = about.view().page();
    ASSERT_EQ(layout.lines.size(), 7u);
    // Inside the runs, clear of the focus rectangle along the border.
    const auto inside = [](const Box& b) { return RECT{b.left + 3, b.top, b.right - 3, b.bottom}; };
    EXPECT_TRUE(shows(page, inside(layout.lines[4].runs.at(1).box), text)) << "the credit";
    EXPECT_TRUE(shows(page, inside(layout.lines[6].runs.at(0).box), GetSysColor(COLOR_HOTLIGHT)))
        << "the link";
    PostMessageA(about.window(), WM_CLOSE, 0, 0);
  });
  ASSERT_TRUE(about.openModal(main().window()));
  EXPECT_TRUE(seen);
}

TEST_F(HighContrastTest, WithoutItEveryColourStaysAsItIs) {
  const test::Picture shown = test::printClient(list_());
  EXPECT_EQ(ListView_GetTextColor(list_()), RGB(0, 0, 0));
  EXPECT_EQ(ListView_GetBkColor(list_()), RGB(255, 255, 255));
  const POINT good = rowGround(1), bad = rowGround(2), gone = rowGround(3);
  EXPECT_EQ(shown.at(good.x, good.y), ResultList::kMatchesColour);
  EXPECT_EQ(shown.at(bad.x, bad.y), ResultList::kFailsColour);
  EXPECT_EQ(shown.at(gone.x, gone.y), ResultList::kMissingColour);
  EXPECT_TRUE(shows(shown, nameCell(1), RGB(0, 0, 0)));

  ProgressWindow& progress = main().progress();
  ASSERT_TRUE(progress.open());
  pump();
  const test::Picture label = test::printClient(progress.stepLabel());
  EXPECT_TRUE(shows(label, whole(label), RGB(0, 0, 0)));
  progress.close();
  pump();
}

TEST_F(HighContrastTest, TheListFollowsTheModeAsItIsSwitchedOnAndOff) {
  ProgressWindow& progress = main().progress();
  ASSERT_TRUE(progress.open());
  for (const bool on : {true, false, true}) {
    highContrast = on;
    changeSetting();
    const POINT good = rowGround(1);
    const test::Picture shown = test::printClient(list_());
    EXPECT_EQ(ListView_GetTextColor(list_()), on ? GetSysColor(COLOR_WINDOWTEXT) : RGB(0, 0, 0));
    EXPECT_EQ(shown.at(good.x, good.y), on ? GetSysColor(COLOR_WINDOW) : ResultList::kMatchesColour)
        << on;
    HDC dc = GetDC(progress.stepLabel());
    SendMessageA(progress.window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(progress.stepLabel()));
    EXPECT_EQ(GetTextColor(dc), on ? GetSysColor(COLOR_BTNTEXT) : RGB(0, 0, 0)) << on;
    ReleaseDC(progress.stepLabel(), dc);
  }
  progress.close();
  pump();
}

}  // namespace
}  // namespace vorlix
