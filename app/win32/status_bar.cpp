#include "app/win32/status_bar.h"

#include <commctrl.h>

#include <vector>

namespace vorlix {

bool StatusBar::create(HWND parent, HINSTANCE instance, int id) {
  bar_ = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (!bar_) return false;
  // The bar adds a size grip by itself under a resizable frame; this one has none.
  SetWindowLongPtrA(bar_, GWL_STYLE, GetWindowLongPtrA(bar_, GWL_STYLE) & ~SBARS_SIZEGRIP);
  int edges[2] = {kPaneEdges[0], kPaneEdges[1]};
  SendMessageA(bar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
  return true;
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
