// The windows at the screen's DPI: each stands at its size scaled from 96 DPI, shows whole what it
// shows at 96 DPI, and lays itself out again when a move to another screen changes its DPI.
// tools/test runs this program at 96, 144 and 192 DPI, each in a Wine prefix of that LogPixels.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/win32/main_window.h"
#include "harness.h"
#include "remote.h"
#include "support/gbk.h"
#include "windows/win32/about_window.h"

namespace vorlix {
namespace {

using test::gbk;
using test::pump;

UINT screenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

// A length at 96 DPI at another, as Windows scales it.
int at(int length, UINT dpi) { return MulDiv(length, static_cast<int>(dpi), 96); }

// The tool bar's images come 32, 40, 48 and 64 pixels high: the largest that fits the scale.
int toolBarImageSize(UINT dpi) {
  int size = 32;
  for (int s : {40, 48, 64}) {
    if (s <= at(32, dpi)) size = s;
  }
  return size;
}

RECT rectIn(HWND child, HWND parent) {
  RECT r = test::windowRect(child);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

HFONT fontOf(HWND control) {
  return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
}

LONG fontHeight(HFONT font) {
  LOGFONTA form{};
  GetObjectA(font, sizeof form, &form);
  return form.lfHeight;
}

SIZE textExtent(HFONT font, const std::string& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size;
}

// The cell height of a font: its characters with their leading.
int lineHeight(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight;
}

int iconWidth(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

// What the main window shows at 96 DPI, whole at `dpi`: the list at its scaled place with its
// font, column widths and marks, every caption of the header, the tool bar's buttons above the
// list's top, the list above the status bar, the panes at their scaled edges.
void expectMainWindowWhole(MainWindow& main, UINT dpi) {
  SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
  HWND w = main.window(), list = main.list();
  const RECT listAt = rectIn(list, w);
  EXPECT_EQ(listAt.left, at(3, dpi));
  EXPECT_EQ(listAt.top, at(54, dpi));
  HFONT listFont = fontOf(list);
  EXPECT_EQ(fontHeight(listFont), -at(12, dpi));

  const int widths[] = {120, 220, 260, 80, 130, 180};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ListView_GetColumnWidth(list, i), at(widths[i], dpi)) << i;
  for (const auto& [column, digits] : {std::pair{6, 64}, std::pair{7, 128}}) {
    int widest = 0;
    for (const char digit : std::string("0123456789ABCDEF"))
      widest = std::max<int>(widest, textExtent(listFont, std::string(digits, digit)).cx);
    EXPECT_GE(ListView_GetColumnWidth(list, column), widest + at(12, dpi))
        << "SHA256 and SHA512 show their digits";
  }
  int markWidth = 0, markHeight = 0;
  ImageList_GetIconSize(main.table().markImages(), &markWidth, &markHeight);
  EXPECT_EQ(markWidth, at(12, dpi)) << "the verdict marks";
  EXPECT_EQ(markHeight, at(12, dpi)) << "the verdict marks";

  HWND header = ListView_GetHeader(list);
  HFONT headerFont = fontOf(header);
  const RECT headerAt = test::windowRect(header);
  EXPECT_GE(height(headerAt), lineHeight(headerFont)) << "the captions are whole in height";
  for (int i = 0; i < Header_GetItemCount(header); ++i) {
    char caption[64] = {};
    HDITEMA item{};
    item.mask = HDI_TEXT;
    item.pszText = caption;
    item.cchTextMax = sizeof caption;
    SendMessageA(header, HDM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
    RECT place{};
    Header_GetItemRect(header, i, &place);
    EXPECT_LT(textExtent(headerFont, caption).cx, width(place)) << "caption " << i;
  }
  ListView_Scroll(list, 0, 0);

  HWND bar = main.toolBar();
  const RECT barAt = rectIn(bar, w);
  // Under Wine the bar is 61 pixels high at 96 DPI: 7 of them lie under the list's top.
  EXPECT_LE(barAt.bottom - listAt.top, at(7, dpi)) << "the tool bar covers the header";
  HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(bar, TB_GETIMAGELIST, 0, 0));
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  EXPECT_EQ(cx, toolBarImageSize(dpi));
  EXPECT_EQ(cy, toolBarImageSize(dpi));
  HFONT barFont = fontOf(bar);
  for (int i = 0; i < 4; ++i) {
    RECT button{};
    SendMessageA(bar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&button));
    EXPECT_LE(button.bottom, listAt.top + at(2, dpi)) << "button " << i << " above the list";
    TBBUTTON info{};
    SendMessageA(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&info));
    char text[64] = {};
    SendMessageA(bar, TB_GETBUTTONTEXTA, info.idCommand, reinterpret_cast<LPARAM>(text));
    if (barFont) {
      EXPECT_LT(textExtent(barFont, text).cx, width(button)) << "button " << i;
    }
  }

  HWND status = main.statusBar();
  const RECT statusAt = rectIn(status, w);
  EXPECT_LE(listAt.bottom, statusAt.top) << "the list's last rows hide under the status bar";
  EXPECT_EQ(statusAt.bottom, test::clientSize(w).cy);
  int edges[2] = {};
  SendMessageA(status, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges));
  EXPECT_EQ(edges[0], at(600, dpi));
  EXPECT_EQ(edges[1], at(1880, dpi));
  if (HFONT statusFont = fontOf(status)) {
    EXPECT_GE(height(statusAt), lineHeight(statusFont));
  }
}

// The real program, as a user starts it: its window's outer size is 884 x 365 at 96 DPI,
// scaled, centred on the screen, with the focus in the list.
TEST(ScaleProgram, StartsCentredAtItsScaledSizeWithTheFocusInTheList) {
  const UINT dpi = screenDpi();
  test::RealProgram program;
  ASSERT_TRUE(program.started());
  const RECT r = test::windowRect(program.main);
  EXPECT_NEAR(width(r), 884.0 * dpi / 96, 1);
  EXPECT_NEAR(height(r), 365.0 * dpi / 96, 1);
  const POINT centre = test::screenCentreFor({width(r), height(r)});
  EXPECT_EQ(r.left, centre.x);
  EXPECT_EQ(r.top, centre.y);
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  const DWORD id = GetWindowThreadProcessId(program.main, nullptr);
  EXPECT_TRUE(test::waitFor(
      [&] { return GetGUIThreadInfo(id, &thread) && thread.hwndFocus == program.list; }, 5000));
}

using Scale = test::MainWindowFixture;

TEST_F(Scale, TheMainWindowShowsWholeWhatItShowsAt96Dpi) {
  const UINT dpi = screenDpi();
  EXPECT_EQ(main.dpi(), dpi);
  expectMainWindowWhole(main, dpi);
  const auto classIcon = [&](int index) {
    return iconWidth(reinterpret_cast<HICON>(GetClassLongPtrA(main.window(), index)));
  };
  EXPECT_EQ(classIcon(GCLP_HICON), GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(classIcon(GCLP_HICONSM), GetSystemMetrics(SM_CXSMICON));
}

TEST_F(Scale, TheProgressWindowShowsTheStepTextThatFitsAt96Dpi) {
  const UINT dpi = screenDpi();
  ProgressWindow& progress = main.progress();
  ASSERT_TRUE(progress.open());
  HWND w = progress.window();
  const RECT r = test::windowRect(w);
  EXPECT_EQ(width(r), at(407, dpi));
  EXPECT_EQ(height(r), at(120, dpi));
  const POINT centre = test::screenCentreFor({width(r), height(r)});
  EXPECT_EQ(r.left, centre.x);
  EXPECT_EQ(r.top, centre.y);
  struct Child {
    HWND window;
    RECT at96;
  };
  const Child children[] = {{progress.stepLabel(), {8, 8, 360, 32}},
                            {progress.bar(ProgressBar::Batch), {8, 40, 400, 64}},
                            {progress.bar(ProgressBar::File), {8, 80, 400, 104}}};
  for (const Child& c : children) {
    const RECT got = rectIn(c.window, w);
    EXPECT_EQ(got.left, at(c.at96.left, dpi));
    EXPECT_EQ(got.top, at(c.at96.top, dpi));
    EXPECT_EQ(width(got), at(width(c.at96), dpi));
    EXPECT_EQ(height(got), at(height(c.at96), dpi));
  }

  // The longest step texts that fit the label's 352 pixels in the font of 96 DPI show whole: in
  // a label twice as wide, nothing is drawn past the label's own width.
  HWND label = progress.stepLabel();
  LOGFONTA form{};
  GetObjectA(fontOf(label), sizeof form, &form);
  form.lfHeight = MulDiv(form.lfHeight, 96, static_cast<int>(dpi));
  HFONT at96 = CreateFontIndirectA(&form);
  const RECT room = rectIn(label, w);
  EXPECT_GE(height(room), lineHeight(fontOf(label)));
  SetWindowPos(label, nullptr, 0, 0, 2 * width(room), height(room), SWP_NOMOVE | SWP_NOZORDER);
  const std::string starts[] = {gbk(u8"正在检测MD5：C:\\"), gbk(u8"正在检测SHA1：D:\\下载\\")};
  const std::string parts[] = {"x", "a", "W", "\\", ".", "0", gbk(u8"文")};
  for (const std::string& start : starts) {
    for (const std::string& part : parts) {
      std::string text = start;
      while (textExtent(at96, text + part).cx <= 352) text += part;
      progress.setStep(text);
      const test::Picture shown = test::printClient(label);
      const COLORREF ground = shown.at(shown.width - 1, 0);
      int inkEnd = 0;
      for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
          if (shown.at(x, y) != ground) inkEnd = std::max(inkEnd, x + 1);
        }
      }
      EXPECT_LE(inkEnd, width(room)) << text;
      EXPECT_GT(inkEnd, width(room) * 3 / 4) << text;
    }
  }
  DeleteObject(at96);
  progress.close();
  pump();
}

TEST_F(Scale, TheAboutWindowHoldsItsButtonAndTextsWhole) {
  const UINT dpi = screenDpi();
  AboutWindow about(GetModuleHandleA(nullptr), [](const std::string&) {});
  bool seen = false;
  test::Ticker ticker([&] {
    HWND w = about.window();
    if (!w || seen) return;
    seen = true;
    const RECT r = test::windowRect(w);
    EXPECT_EQ(width(r), at(373, dpi));
    EXPECT_EQ(height(r), at(186, dpi));
    const SIZE client = test::clientSize(w);
    for (HWND child : {about.view().window(), about.okButton()}) {
      const RECT place = rectIn(child, w);
      EXPECT_GE(place.left, 0);
      EXPECT_GE(place.top, 0);
      EXPECT_LE(place.right, client.cx);
      EXPECT_LE(place.bottom, client.cy);
    }
    EXPECT_EQ(rectIn(about.okButton(), w).left, at(280, dpi));
    EXPECT_EQ(width(rectIn(about.okButton(), w)), at(80, dpi));
    EXPECT_LT(textExtent(fontOf(about.okButton()), gbk(u8"确定")).cx,
              width(test::windowRect(about.okButton())));
    const SIZE view = test::clientSize(about.view().window());
    EXPECT_EQ(about.view().page().lines.size(), 7u) << "the page breaks where it does at 96 DPI";
    for (const PlacedLine& line : about.view().page().lines) {
      for (const PlacedRun& run : line.runs) {
        EXPECT_LE(run.box.right, view.cx) << run.text;
        EXPECT_LE(run.box.bottom, view.cy) << run.text;
      }
    }
    PostMessageA(w, WM_CLOSE, 0, 0);
  });
  ASSERT_TRUE(about.openModal(main.window()));
  EXPECT_TRUE(seen);
}

// Windows sends WM_DPICHANGED when a window moves to a screen of another DPI, with the place it
// suggests there; Wine has one screen, so the test sends it.
UINT otherDpi(UINT dpi) { return dpi == 96 ? 120 : 96; }

RECT suggestedFor(HWND window, SIZE at96, UINT dpi) {
  const RECT now = test::windowRect(window);
  return {now.left, now.top, now.left + at(at96.cx, dpi), now.top + at(at96.cy, dpi)};
}

void sendDpiChange(HWND window, UINT dpi, const RECT& suggested) {
  SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  pump();
}

TEST_F(Scale, TheMainWindowLaysItselfOutAgainAtANewDpi) {
  const UINT dpi = screenDpi();
  HWND w = main.window();
  for (const UINT to : {otherDpi(dpi), dpi}) {
    const RECT suggested = suggestedFor(w, {884, 365}, to);
    sendDpiChange(w, to, suggested);
    EXPECT_EQ(main.dpi(), to);
    const RECT r = test::windowRect(w);
    EXPECT_EQ(width(r), width(suggested));
    EXPECT_EQ(height(r), height(suggested));
    expectMainWindowWhole(main, to);
    const auto icon = [&](WPARAM which) {
      return iconWidth(reinterpret_cast<HICON>(SendMessageA(w, WM_GETICON, which, 0)));
    };
    EXPECT_EQ(icon(ICON_SMALL), at(16, to)) << to;
    EXPECT_EQ(icon(ICON_BIG), at(32, to)) << to;
  }
}

// A row that the clipboard marks carries its check at the DPI's size, inside its row, after a
// change of DPI too.
TEST_F(Scale, AMarkHasTheSizeOfItsDpi) {
  const UINT dpi = screenDpi();
  const test::TableRow row = {"a.txt", std::string(32, 'A'), std::string(40, 'B'),
                              "1",     "2024-1-2 3:4:5",     "C:\\a.txt"};
  test::addRows(main, {row});
  DigestSet::Builder copied;
  copied.add(std::u16string(32, u'A'));
  main.table().changed(main.rows().apply(std::move(copied).done()));
  main.table().catchUp();
  HWND list = main.list();
  for (const UINT to : {dpi, otherDpi(dpi), dpi}) {
    if (to != main.dpi())
      sendDpiChange(main.window(), to, suggestedFor(main.window(), {884, 365}, to));
    SCOPED_TRACE("at " + std::to_string(to) + " DPI");
    const RECT mark = main.table().markPlace(0);
    EXPECT_EQ(mark.right - mark.left, at(12, to));
    EXPECT_EQ(mark.bottom - mark.top, at(12, to));
    RECT bounds{};
    ListView_GetItemRect(list, 0, &bounds, LVIR_BOUNDS);
    EXPECT_GE(mark.top, bounds.top);
    EXPECT_LE(mark.bottom, bounds.bottom);
    const test::Picture shown = test::printClient(list);
    // The check's green disc.
    const POINT inside = test::markDisc(mark);
    const COLORREF disc = shown.at(inside.x, inside.y);
    EXPECT_LT(GetRValue(disc), 80);
    EXPECT_GT(GetGValue(disc), 90);
  }
}

TEST_F(Scale, TheProgressWindowLaysItselfOutAgainAtANewDpi) {
  const UINT dpi = screenDpi();
  ProgressWindow& progress = main.progress();
  ASSERT_TRUE(progress.open());
  HWND w = progress.window();
  const LONG labelFont = fontHeight(fontOf(progress.stepLabel()));
  for (const UINT to : {otherDpi(dpi), dpi}) {
    const RECT suggested = suggestedFor(w, {407, 120}, to);
    sendDpiChange(w, to, suggested);
    EXPECT_EQ(progress.dpi(), to);
    EXPECT_EQ(width(test::windowRect(w)), width(suggested));
    EXPECT_EQ(height(test::windowRect(w)), height(suggested));
    const RECT label = rectIn(progress.stepLabel(), w);
    EXPECT_EQ(label.left, at(8, to));
    EXPECT_EQ(width(label), at(352, to));
    const RECT file = rectIn(progress.bar(ProgressBar::File), w);
    EXPECT_EQ(file.top, at(80, to));
    EXPECT_EQ(width(file), at(392, to));
    EXPECT_EQ(fontHeight(fontOf(progress.stepLabel())),
              MulDiv(labelFont, static_cast<int>(to), static_cast<int>(dpi)));
  }
  progress.close();
  pump();
}

TEST_F(Scale, TheAboutWindowLaysItselfOutAgainAtANewDpi) {
  const UINT dpi = screenDpi();
  AboutWindow about(GetModuleHandleA(nullptr), [](const std::string&) {});
  int step = 0;
  int lineTop = 0;  // of the page's last line at the screen's DPI
  test::Ticker ticker([&] {
    HWND w = about.window();
    if (!w) return;
    const UINT to = step == 0 ? otherDpi(dpi) : dpi;
    if (step == 0) lineTop = about.view().page().lines.back().box.top;
    if (step++ == 2) {
      PostMessageA(w, WM_CLOSE, 0, 0);
      return;
    }
    const RECT suggested = suggestedFor(w, {373, 186}, to);
    sendDpiChange(w, to, suggested);
    EXPECT_EQ(about.dpi(), to);
    EXPECT_EQ(width(test::windowRect(w)), width(suggested));
    const RECT view = rectIn(about.view().window(), w);
    EXPECT_EQ(view.left, at(8, to));
    EXPECT_EQ(width(view), at(352, to));
    EXPECT_EQ(height(view), at(96, to));
    const RECT ok = rectIn(about.okButton(), w);
    EXPECT_EQ(ok.top, at(120, to));
    EXPECT_EQ(width(ok), at(80, to));
    const PageLayout& page = about.view().page();
    EXPECT_EQ(page.lines.size(), 7u);
    EXPECT_NEAR(page.lines.back().box.top, lineTop * static_cast<double>(to) / dpi, 3)
        << "the page's fonts follow the DPI";
  });
  ASSERT_TRUE(about.openModal(main.window()));
  EXPECT_EQ(step, 3);
}

}  // namespace
}  // namespace vorlix
