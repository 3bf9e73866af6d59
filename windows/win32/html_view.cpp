#include "windows/win32/html_view.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "base/geometry.h"
#include "windows/about_content.h"
#include "windows/page_style.h"

namespace vorlix {
namespace {

// Space between the border and the page at 96 DPI: little, since the About page's bold line
// needs nearly all of the 350 pixels with the wider fonts that stand in for SimSun elsewhere.
constexpr int kMarginX = 1;
constexpr int kMarginY = 1;

// Called for a font that matches the request. One call is proof enough, so it sets the flag and
// returns 0, which ends the enumeration.
int CALLBACK noteFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool fontFamilyInstalled(HDC dc, const std::string& family) {
  LOGFONTA wanted{};
  // The name must fit lfFaceName together with its terminating zero, so at most 31 bytes; a longer
  // one counts as not installed.
  if (family.size() >= sizeof wanted.lfFaceName) return false;
  // With this value the name is looked for in every character set, not just one.
  wanted.lfCharSet = DEFAULT_CHARSET;
  std::memcpy(wanted.lfFaceName, family.c_str(), family.size() + 1);
  bool found = false;
  EnumFontFamiliesExA(dc, &wanted, &noteFamily, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

COLORREF colorOf(const Rgb& color) { return RGB(color.red, color.green, color.blue); }

}  // namespace

HtmlView::HtmlView(HINSTANCE instance) : instance_(instance) {
  // No class cursor: WM_SETCURSOR picks the hand or the arrow.
  registerClass(instance, {kClassName});
}

HWND HtmlView::create(HWND parent, int id, const WindowPlace& place, UINT dpi) {
  dpi_ = dpi;
  return createWindow(instance_, kClassName, kInitialContent, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                      WS_EX_STATICEDGE, place, parent, id);
}

void HtmlView::setDpi(UINT dpi) {
  dpi_ = dpi;
  makeFonts();
  layOut();
  InvalidateRect(window(), nullptr, FALSE);
}

void HtmlView::setHighContrast(bool on) {
  highContrast_ = on;
  InvalidateRect(window(), nullptr, FALSE);
}

LRESULT HtmlView::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      makeFonts();
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      runs_ = parseMarkup(create->lpszName ? create->lpszName : "");
      layOut();
      return 0;
    }
    case WM_SETTEXT: {
      const LRESULT result = byDefault(message, wParam, lParam);
      const char* text = reinterpret_cast<const char*>(lParam);
      runs_ = parseMarkup(text ? text : "");
      hovered_ = -1;
      layOut();
      InvalidateRect(window(), nullptr, FALSE);
      return result;
    }
    case WM_SIZE:
      layOut();
      InvalidateRect(window(), nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT: {
      PaintScope scope(window());
      RECT client;
      GetClientRect(window(), &client);
      paint(scope.dc(), client);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(window(), &client);
      paint(reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window(), nullptr, FALSE);
      return 0;
    case WM_UPDATEUISTATE:
      InvalidateRect(window(), nullptr, FALSE);
      break;
    case WM_MOUSEMOVE: {
      const PlacedRun* link =
          linkAt(page_, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      setHovered(link ? link->link : -1);
      if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window(), 0};
        trackingLeave_ = TrackMouseEvent(&track);
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      setHovered(-1);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursor(nullptr, linkUnderCursor() ? IDC_HAND : IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN: {
      SetFocus(window());
      const PlacedRun* link =
          linkAt(page_, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      // A copy: the handler may replace the page and with it the run.
      if (link && onLink_) onLink_(std::string(link->href));
      return 0;
    }
  }
  return byDefault(message, wParam, lParam);
}

void HtmlView::makeFonts() {
  const PageStyle style = pageStyleOf(defaultStyleSheet());
  WindowDc dc(window());
  // The first family of the list that is installed; the font mapper's choice for the first
  // one when none is.
  std::string family = style.fontFamilies.empty() ? "" : style.fontFamilies.front();
  for (const std::string& candidate : style.fontFamilies) {
    if (fontFamilyInstalled(dc.get(), candidate)) {
      family = candidate;
      break;
    }
  }
  const int height = -MulDiv(static_cast<int>(style.points * 10), static_cast<int>(dpi_), 720);

  auto make = [&](bool bold, bool underline) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfUnderline = underline;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    if (family.size() < sizeof font.lfFaceName) {
      std::memcpy(font.lfFaceName, family.c_str(), family.size() + 1);
    }
    return FontHandle(CreateFontIndirectA(&font));
  };
  fonts_.normal = make(false, false);
  fonts_.bold = make(true, false);
  fonts_.underlined = make(false, true);
  fonts_.boldUnderlined = make(true, true);
  for (bool bold : {false, true}) {
    SelectObjectScope font(dc.get(), bold ? fonts_.bold.get() : fonts_.normal.get());
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc.get(), &metrics);
    leading_[bold] = metrics.tmInternalLeading;
    lineHeight_[bold] = metrics.tmHeight - metrics.tmInternalLeading;
  }

  textColor_ = colorOf(style.text);
  linkColor_ = colorOf(style.link);
  hoverColor_ = colorOf(style.hover);
  linkUnderlined_ = style.linkUnderlined;
  hoverUnderlined_ = style.hoverUnderlined;
}

void HtmlView::layOut() {
  RECT client;
  GetClientRect(window(), &client);
  WindowDc dc(window());
  const MeasureText measure = [&](std::string_view bytes, RunStyle style) {
    SelectObjectScope font(dc.get(), style.bold ? fonts_.bold.get() : fonts_.normal.get());
    SIZE size{};
    GetTextExtentPoint32A(dc.get(), bytes.data(),
                          static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX)), &size);
    return Extent{size.cx, lineHeight_[style.bold]};
  };
  const int dpi = static_cast<int>(dpi_);
  const int marginX = atDpi(kMarginX, dpi), marginY = atDpi(kMarginY, dpi);
  page_ = layOutPage(runs_, measure,
                     Box{client.left + marginX, client.top + marginY, client.right - marginX,
                         client.bottom - marginY});
}

// Compares link numbers rather than runs, so all runs with the hovered number change together.
HFONT HtmlView::fontFor(const PlacedRun& run) const {
  const bool underline =
      run.link >= 0 && (run.link == hovered_ ? hoverUnderlined_ : linkUnderlined_);
  if (run.style.bold) return underline ? fonts_.boldUnderlined.get() : fonts_.bold.get();
  return underline ? fonts_.underlined.get() : fonts_.normal.get();
}

COLORREF HtmlView::colourFor(const PlacedRun& run) const {
  if (highContrast_) return GetSysColor(run.link < 0 ? COLOR_WINDOWTEXT : COLOR_HOTLIGHT);
  return run.link < 0 ? textColor_ : run.link == hovered_ ? hoverColor_ : linkColor_;
}

void HtmlView::paint(HDC dc, const RECT& client) {
  const int width = client.right - client.left, height = client.bottom - client.top;
  // Drawn off screen first, so a hover change does not flicker.
  MemoryDc memory(CreateCompatibleDC(dc));
  BitmapHandle bitmap(CreateCompatibleBitmap(dc, width, height));
  if (!memory || !bitmap) return;
  SelectObjectScope selectBitmap(memory.get(), bitmap.get());
  FillRect(memory.get(), &client, GetSysColorBrush(COLOR_WINDOW));
  SetBkMode(memory.get(), TRANSPARENT);
  for (const PlacedLine& line : page_.lines) {
    for (const PlacedRun& run : line.runs) {
      SelectObjectScope font(memory.get(), fontFor(run));
      SetTextColor(memory.get(), colourFor(run));
      TextOutA(memory.get(), run.box.left, run.box.top - leading_[run.style.bold], run.text.data(),
               static_cast<int>(std::min<std::size_t>(run.text.size(), INT_MAX)));
    }
  }
  if (GetFocus() == window() && !(SendMessageA(window(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
    RECT focus = client;
    InflateRect(&focus, -1, -1);
    DrawFocusRect(memory.get(), &focus);
  }
  BitBlt(dc, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
}

// Null also when the position cannot be read or converted, which gives the arrow cursor.
const PlacedRun* HtmlView::linkUnderCursor() const {
  POINT cursor;
  if (!GetCursorPos(&cursor) || !ScreenToClient(window(), &cursor)) return nullptr;
  return linkAt(page_, cursor.x, cursor.y);
}

void HtmlView::setHovered(int link) {
  // Moves within one link, or outside links, cause no repaint.
  if (link == hovered_) return;
  hovered_ = link;
  InvalidateRect(window(), nullptr, FALSE);
}

}  // namespace vorlix
