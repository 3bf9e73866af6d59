// A verdict is not told by colour alone: a judged row carries a mark before its name (its state
// image), whose meaning a tip tells, in normal and in high-contrast colours; rows nobody judged
// carry none and show their names where they always stood. The cells and the exports tell no
// mark. The list's window text names it.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <wincrypt.h>  // CALG_*

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "app/win32/application.h"
#include "app/win32/result_list.h"
#include "export/win32/exports.h"
#include "harness.h"
#include "support/export_texts.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;
using test::pump;
using test::pumpUntil;

bool alike(COLORREF a, COLORREF b, int tolerance = 60) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
             std::abs(GetBValue(a) - GetBValue(b)) <=
         tolerance;
}

// The marks' discs, as tools/make-art.py draws them.
constexpr COLORREF kCheckDisc = RGB(0x1c, 0x7a, 0x33);
constexpr COLORREF kCrossDisc = RGB(0xc0, 0x26, 0x2c);
constexpr COLORREF kNeutralDisc = RGB(0x5f, 0x63, 0x68);

// A point of the white ring around a mark's disc.
POINT ringPoint(const RECT& mark) { return {mark.left, mark.top + (mark.bottom - mark.top) / 2}; }

// Where a row's name begins to show in its cell, from the row's left edge: its first column of
// ink in the text's colour, from `from` on (the cell's left edge when not given); -1 for none.
int inkStart(const test::Picture& picture, HWND list, int row, COLORREF text, int from = -1) {
  RECT bounds{}, cell{};
  ListView_GetItemRect(list, row, &bounds, LVIR_BOUNDS);
  ListView_GetSubItemRect(list, row, 0, LVIR_LABEL, &cell);
  for (int x = std::max<LONG>(std::max<LONG>(cell.left, from), 0); x < cell.right; ++x) {
    for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
      if (alike(picture.at(x, y), text, 200)) return x - bounds.left;
    }
  }
  return -1;
}

constexpr char kPlainName[] = "plain.bin";

// The main window over a plain file and a checksum list that one file matches, one does not,
// one is missing from and one cannot be read of; a sixth row is marked by a digest on the
// clipboard.
class MarksTest : public testing::Test {
 protected:
  enum Row { kPlain, kList, kGood, kBad, kGone, kLocked, kCopied, kRows };

  void SetUp() override {
    ASSERT_TRUE(test::showApplication(app));
    runBatch({folder.file(kPlainName, "plain")});
    ASSERT_EQ(ListView_GetItemCount(list()), 1);
    SetForegroundWindow(main().window());
    SetFocus(list());
    selectNone();
    plainInk = inkStart(test::printClient(list()), list(), kPlain, RGB(0, 0, 0));

    std::string sums;
    for (const auto& [name, content, listed] :
         {Entry{"good.iso", "good", "good"}, Entry{"bad.iso", "bad", "not bad"},
          Entry{"gone.iso", "", "gone"}, Entry{"locked.iso", "locked", "locked"}}) {
      if (*content) folder.file(name, content);
      std::string digest = test::systemDigest(listed, CALG_SHA_256);
      CharLowerA(digest.data());
      sums += digest + "  " + name + "\n";
    }
    const std::string list = folder.file("SHA256SUMS", sums);
    // Another program holds one file open without sharing.
    HANDLE held = CreateFileA((folder.path() + "\\locked.iso").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    runBatch({list});
    CloseHandle(held);
    runBatch({folder.file("copied.txt", "copied")});
    ASSERT_TRUE(test::putClipboardText(test::systemDigest("copied", CALG_SHA_256)));
    ASSERT_TRUE(pumpUntil([&] { return main().rows().marked(kCopied); }));
    selectNone();
  }
  // No row is highlighted: every name is drawn in the text's colour.
  void selectNone() {
    ListView_SetItemState(list(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    pump();
  }
  void TearDown() override {
    pumpUntil([&] { return app.batches().running() == 0; });
  }
  struct Entry {
    const char* name;
    const char* content;
    const char* listed;
  };
  void runBatch(const std::vector<std::string>& paths) {
    app.batches().start(test::membersOf(paths));
    ASSERT_TRUE(pumpUntil([&] { return app.batches().running() == 0; }));
  }
  MainWindow& main() { return app.mainWindow(); }
  HWND list() { return main().list(); }
  UINT stateImage(int row) {
    return (ListView_GetItemState(list(), row, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >> 12;
  }
  // What a row must show: its state image, its mark's disc and its tip (none for 0).
  struct Expected {
    Row row;
    UINT image;
    COLORREF disc;
    const char* meaning;
  };
  static std::vector<Expected> expected() {
    return {{kPlain, 0, 0, ""},
            {kList, 0, 0, ""},
            {kGood, 1, kCheckDisc, u8"相符"},
            {kBad, 2, kCrossDisc, u8"不符"},
            {kGone, 3, kNeutralDisc, u8"未找到"},
            {kLocked, 2, kCrossDisc, u8"无法读取"},
            {kCopied, 1, kCheckDisc, u8"相符"}};
  }

  bool highContrast = false;
  int plainInk = -1;
  test::TempFolder folder;
  Application app{GetModuleHandleA(nullptr), [] {}, [this] { return highContrast; }};
};

TEST_F(MarksTest, EachVerdictShowsItsMarkAndRowsNobodyJudgedNone) {
  ASSERT_EQ(ListView_GetItemCount(list()), kRows);
  const ResultList& table = main().table();
  int size = 0, height = 0;
  ImageList_GetIconSize(table.markImages(), &size, &height);
  EXPECT_EQ(size, 12);
  const test::Picture shown = test::printClient(list());
  for (const Expected& e : expected()) {
    SCOPED_TRACE("row " + std::to_string(e.row));
    EXPECT_EQ(stateImage(e.row), e.image);
    const RECT mark = table.markPlace(e.row);
    if (e.image == 0) {
      EXPECT_TRUE(IsRectEmpty(&mark));
      RECT cell{};
      ListView_GetSubItemRect(list(), e.row, 0, LVIR_LABEL, &cell);
      for (int x = cell.left; x < cell.right; ++x) {
        for (int y = cell.top; y < cell.bottom; ++y) {
          // The grey of the neutral mark is also the name's antialiasing.
          for (const COLORREF disc : {kCheckDisc, kCrossDisc})
            ASSERT_FALSE(alike(shown.at(x, y), disc, 30)) << x << "," << y;
        }
      }
      continue;
    }
    EXPECT_EQ(mark.right - mark.left, size);
    EXPECT_EQ(mark.bottom - mark.top, size);
    RECT cell{};
    ListView_GetSubItemRect(list(), e.row, 0, LVIR_LABEL, &cell);
    EXPECT_GE(mark.left, cell.left);
    EXPECT_GE(mark.top, cell.top);
    EXPECT_LE(mark.bottom, cell.bottom);
    const POINT disc = test::markDisc(mark);
    EXPECT_TRUE(alike(shown.at(disc.x, disc.y), e.disc, 30))
        << std::hex << shown.at(disc.x, disc.y);
    // The name follows the mark.
    EXPECT_GE(inkStart(shown, list(), e.row, RGB(0, 0, 0), mark.right + 1), 0);
  }
}

TEST_F(MarksTest, TheSelectedRowKeepsItsHighlightBesideItsMark) {
  ListView_SetItemState(list(), kBad, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  pump();
  const test::Picture shown = test::printClient(list());
  RECT cell{};
  ListView_GetSubItemRect(list(), kBad, 0, LVIR_LABEL, &cell);
  const RECT mark = main().table().markPlace(kBad);
  const POINT disc = test::markDisc(mark);
  EXPECT_TRUE(alike(shown.at(disc.x, disc.y), kCrossDisc, 30));
  const int middle = (cell.top + cell.bottom) / 2;
  EXPECT_EQ(shown.at(mark.right + 1, middle), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(shown.at(cell.right - 2, middle), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_GE(inkStart(shown, list(), kBad, GetSysColor(COLOR_HIGHLIGHTTEXT), mark.right + 1), 0);
}

TEST_F(MarksTest, ANameNobodyJudgedStandsWhereAPlainListShowsIt) {
  // Where a list view of the same font and column, with no images, draws the same name.
  HWND plain = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 400, 200,
                               main().window(), nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(plain);
  ListView_SetExtendedListViewStyle(plain, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  SendMessageA(plain, WM_SETFONT, SendMessageA(list(), WM_GETFONT, 0, 0), FALSE);
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  column.cx = ListView_GetColumnWidth(list(), 0);
  SendMessageA(plain, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.pszText = const_cast<char*>(kPlainName);
  SendMessageA(plain, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  const int reference = inkStart(test::printClient(plain), plain, 0, RGB(0, 0, 0));
  const auto labelOffset = [](HWND of, int row) {
    RECT bounds{}, label{};
    ListView_GetItemRect(of, row, &bounds, LVIR_BOUNDS);
    ListView_GetItemRect(of, row, &label, LVIR_LABEL);
    return label.left - bounds.left;
  };
  const LONG plainLabel = labelOffset(plain, 0);
  DestroyWindow(plain);
  ASSERT_GE(reference, 0);

  EXPECT_EQ(plainInk, reference) << "before any row was judged";
  EXPECT_EQ(inkStart(test::printClient(list()), list(), kPlain, RGB(0, 0, 0)), reference)
      << "beside judged rows";
  for (int row = 0; row < kRows; ++row)
    EXPECT_EQ(labelOffset(list(), row), plainLabel) << "no room for images before row " << row;
}

TEST_F(MarksTest, TheCellsAndTheExportsTellNoMarkAndTheListIsNamed) {
  const char* const names[] = {kPlainName, "SHA256SUMS", "good.iso",  "bad.iso",
                               "gone.iso", "locked.iso", "copied.txt"};
  for (int row = 0; row < kRows; ++row) {
    char ansi[64] = {};
    ListView_GetItemText(list(), row, 0, ansi, sizeof ansi);
    EXPECT_STREQ(ansi, names[row]);
    wchar_t wide[64] = {};
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = wide;
    item.cchTextMax = 64;
    SendMessageW(list(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(test::ansiOf(wide), names[row]);
  }
  EXPECT_EQ(test::windowText(list()), gbk(u8"文件指纹"));

  // A judged row's record holds its cells as they are.
  ListView_SetItemState(list(), kBad, LVIS_SELECTED, LVIS_SELECTED);
  Exports exports(main().table(), main().window(), gbkLeadByte);
  {
    test::BoxWatcher boxes;
    exports.copyRow();
    pump();
  }
  const std::string bad = folder.path() + "\\bad.iso";
  EXPECT_EQ(test::clipboardText(),
            test::expectedRecord({"bad.iso", test::systemDigest("bad", CALG_MD5),
                                  test::systemDigest("bad", CALG_SHA1), "3",
                                  test::modifiedTextOf(bad), bad}));
}

TEST_F(MarksTest, ATipTellsTheMeaningOfTheMarkUnderTheMouse) {
  const ResultList& table = main().table();
  HWND tip = table.markTip();
  ASSERT_TRUE(tip);
  const auto tipText = [&] {
    char text[80] = {};
    TTTOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = list();
    tool.uId = 1;
    tool.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return std::string(text);
  };
  const auto moveTo = [&](POINT at) {
    SendMessageA(list(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    pump();
  };
  for (const Expected& e : expected()) {
    SCOPED_TRACE("row " + std::to_string(e.row));
    RECT cell{};
    ListView_GetSubItemRect(list(), e.row, 0, LVIR_LABEL, &cell);
    const RECT mark = table.markPlace(e.row);
    moveTo(e.image ? POINT{(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2}
                   : POINT{cell.left + 4, (cell.top + cell.bottom) / 2});
    EXPECT_EQ(tipText(), gbk(e.meaning));
    // Over the name, past the mark, no tip.
    moveTo({cell.right - 4, (cell.top + cell.bottom) / 2});
    EXPECT_EQ(tipText(), "");
  }

  // The mouse itself: the tip comes up over a mark and says what it means.
  const RECT mark = table.markPlace(kBad);
  POINT at{(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2};
  ClientToScreen(list(), &at);
  SetCursorPos(at.x, at.y);
  EXPECT_TRUE(pumpUntil([&] { return IsWindowVisible(tip) != FALSE; }));
  EXPECT_EQ(test::windowText(tip), gbk(u8"不符"));
  SetCursorPos(0, 0);
}

// In high contrast the rows have no tints, and the marks carry the verdict alone, visible on the
// system's black: the ring around each disc is white.
TEST_F(MarksTest, InHighContrastTheMarksAloneCarryTheVerdict) {
  constexpr INT kElements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
  COLORREF saved[std::size(kElements)] = {};
  for (size_t i = 0; i < std::size(kElements); ++i) saved[i] = GetSysColor(kElements[i]);
  const COLORREF black[] = {RGB(0, 0, 0), RGB(255, 255, 255)};
  highContrast = true;
  SetSysColors(static_cast<int>(std::size(kElements)), kElements, black);
  pump();
  const test::Picture shown = test::printClient(list());
  SetSysColors(static_cast<int>(std::size(kElements)), kElements, saved);
  highContrast = false;
  pump();

  for (const Expected& e : expected()) {
    if (!e.image) continue;
    SCOPED_TRACE("row " + std::to_string(e.row));
    const RECT mark = main().table().markPlace(e.row);
    const POINT disc = test::markDisc(mark), ring = ringPoint(mark);
    EXPECT_TRUE(alike(shown.at(disc.x, disc.y), e.disc, 30));
    EXPECT_TRUE(alike(shown.at(ring.x, ring.y), RGB(255, 255, 255), 90))
        << std::hex << shown.at(ring.x, ring.y);
    EXPECT_TRUE(alike(shown.at(mark.right + 1, ring.y), RGB(0, 0, 0), 30)) << "no tint";
    EXPECT_GE(inkStart(shown, list(), e.row, RGB(255, 255, 255), mark.right + 1), 0)
        << "the name in the system's text colour";
  }
}

}  // namespace
}  // namespace vorlix
