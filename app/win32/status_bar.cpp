#include "app/win32/status_bar.h"

#include <commctrl.h>

#include <vector>

#include "app/layout.h"
#include "base/win32/dpi.h"

namespace vorlix {

bool StatusBar::create(HWND parent, HINSTANCE instance, int id, UINT dpi) {
  bar_ = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (!bar_) return false;
  // The bar adds a size grip by itself under a resizable frame; this one has none.
  SetWindowLongPtrA(bar_, GWL_STYLE, GetWindowLongPtrA(bar_, GWL_STYLE) & ~SBARS_SIZEGRIP);
  // The bar's own font is the system's at the system's DPI.
  if (dpi != systemDpi())
    setDpi(dpi);
  else
    setPanes(dpi);
  return true;
}

void StatusBar::setPanes(UINT dpi) {
  int edges[2] = {};
  for (int i = 0; i < 2; ++i) edges[i] = atDpi(MainLayout::kPaneEdges[i], static_cast<int>(dpi));
  SendMessageA(bar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
}

void StatusBar::setDpi(UINT dpi) {
  const LOGFONTW form = statusFont(dpi);
  FontHandle font(CreateFontIndirectW(&form));
  SendMessageA(bar_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  font_ = std::move(font);
  setPanes(dpi);
}

void StatusBar::dock() { SendMessageA(bar_, WM_SIZE, 0, 0); }

void StatusBar::setPaneText(int pane, const std::string& text) {
  if (pane != 0 && pane != 1) return;
  SendMessageA(bar_, SB_SETTEXTA, pane, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string StatusBar::paneText(int pane) const {
  // The length may count characters rather than bytes, and the copy takes no buffer size:
  // leave room for two bytes a character.
  const auto length = LOWORD(SendMessageA(bar_, SB_GETTEXTLENGTHA, pane, 0));
  std::vector<char> buffer(2u * length + 16u, '\0');
  SendMessageA(bar_, SB_GETTEXTA, pane, reinterpret_cast<LPARAM>(buffer.data()));
  return buffer.data();
}

}  // namespace vorlix
