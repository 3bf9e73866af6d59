// The About window's HTML view: a small control of our own that draws a page of the little
// markup with the view's default style sheet and reports a press on a link.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/win32/window.h"
#include "windows/markup.h"
#include "windows/page_layout.h"

namespace vorlix {

class HtmlView : public Window<HtmlView> {
 public:
  using LinkHandler = std::function<void(const std::string& href)>;
  static constexpr char kClassName[] = "Vorlix.HtmlView";
  static constexpr char kInitialContent[] = "\r\n";

  explicit HtmlView(HINSTANCE instance);

  // A child with a thin sunken border, reachable with Tab, drawn for a DPI. Its window text is
  // the page: it starts as CR LF, and SetWindowTextA replaces it.
  HWND create(HWND parent, int id, const WindowPlace& place, UINT dpi);
  void onLink(LinkHandler handler) { onLink_ = std::move(handler); }
  // Fonts and margins for another DPI; the page is laid out again.
  void setDpi(UINT dpi);
  // The style sheet's colours, or in high contrast the system's: text on the window colour, and
  // links in the colour of hot-tracked items.
  void setHighContrast(bool on);

  const PageLayout& page() const { return page_; }
  int hoveredLink() const { return hovered_; }  // -1 when the pointer is over no link

 private:
  struct Fonts {
    FontHandle normal, bold, underlined, boldUnderlined;
  };

  friend Window;
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void makeFonts();
  void layOut();
  void paint(HDC dc, const RECT& client);
  HFONT fontFor(const PlacedRun& run) const;
  COLORREF colourFor(const PlacedRun& run) const;
  const PlacedRun* linkUnderCursor() const;
  void setHovered(int link);

  HINSTANCE instance_;
  LinkHandler onLink_;
  Fonts fonts_;
  // Lines are as tall as the font's characters, without its internal leading, as SimSun at
  // 9 points has none; indexed by bold.
  int lineHeight_[2] = {12, 12};
  int leading_[2] = {0, 0};
  COLORREF textColor_ = RGB(0, 0, 0), linkColor_ = RGB(0, 0, 255), hoverColor_ = RGB(0, 0, 255);
  bool linkUnderlined_ = false, hoverUnderlined_ = true;
  std::vector<MarkupRun> runs_;
  PageLayout page_;
  int hovered_ = -1;
  bool trackingLeave_ = false;
  UINT dpi_ = kLayoutDpi;
  bool highContrast_ = false;
};

}  // namespace vorlix
