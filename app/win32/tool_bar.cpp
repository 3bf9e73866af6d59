#include "app/win32/tool_bar.h"

#include "app/win32/command_table.h"
#include "base/win32/dpi.h"
#include "base/win32/resources.h"
#include "base/win32/wide_text.h"

namespace vorlix {

bool ToolBar::create(HWND parent, HINSTANCE instance, int id, UINT dpi) {
  instance_ = instance;
  // Flat buttons with the text below the image, wrapping, tips, drawn over the window's
  // background; the divider line along its top stays. A tab stop, so the keyboard reaches it.
  bar_ = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBSTYLE_FLAT | TBSTYLE_WRAPABLE |
                             TBSTYLE_TOOLTIPS | TBSTYLE_TRANSPARENT | CCS_TOP,
                         0, 0, 502, 28, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         instance, nullptr);
  if (!bar_) return false;
  SendMessageA(bar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(bar_, TB_SETINDENT, 0, 0);
  takeImages(dpi);
  // The bar's own font is the system's at the system's DPI.
  if (dpi != systemDpi()) takeFont(dpi);
  TBBUTTON buttons[kToolButtonCount] = {};
  for (int i = 0; i < kToolButtonCount; ++i) {
    buttons[i].iBitmap = kToolButtons[i].image;
    buttons[i].idCommand = kFirstToolButtonId + i;
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = BTNS_BUTTON;
    buttons[i].iString = reinterpret_cast<INT_PTR>(kToolButtons[i].text);
  }
  SendMessageA(bar_, TB_ADDBUTTONSA, kToolButtonCount, reinterpret_cast<LPARAM>(buttons));
  dock();
  return true;
}

void ToolBar::takeImages(UINT dpi) {
  const size_t strip = fittingSize(kToolBarImageSizes, atDpi(kImageSize, static_cast<int>(dpi)));
  const int size = kToolBarImageSizes[strip];
  ImageListHandle images =
      imageStrip(instance_, kFirstToolBarStripId + static_cast<int>(strip), size, kToolButtonCount);
  ImageList_SetBkColor(images.get(), RGB(255, 255, 255));
  SendMessageA(bar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(size, size));
  SendMessageA(bar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.get()));
  images_ = std::move(images);  // the bar no longer holds the old list
}

void ToolBar::setDpi(UINT dpi) {
  takeImages(dpi);
  takeFont(dpi);
}

void ToolBar::takeFont(UINT dpi) {
  const LOGFONTW form = iconTitleFont(dpi);
  FontHandle font(CreateFontIndirectW(&form));
  SendMessageA(bar_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  font_ = std::move(font);
}

void ToolBar::dock() {
  RECT parent{};
  GetClientRect(GetParent(bar_), &parent);
  if (parent.right <= 0) return;  // minimised: the bar would wrap every button onto a row
  // The bar wraps its buttons by its own width, which TB_AUTOSIZE only then sets to the
  // parent's: the width goes first, so the height is that of this width, not of the last one.
  RECT bar{};
  GetWindowRect(bar_, &bar);
  SetWindowPos(bar_, nullptr, 0, 0, parent.right, bar.bottom - bar.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageA(bar_, TB_AUTOSIZE, 0, 0);
}

bool ToolBar::answerTip(const NMHDR& header) {
  const int index = static_cast<int>(header.idFrom) - kFirstToolButtonId;
  if (index < 0 || index >= kToolButtonCount) return false;
  const char* tip = kToolButtons[index].tip;
  if (header.code == TTN_GETDISPINFOA) {
    reinterpret_cast<NMTTDISPINFOA*>(const_cast<NMHDR*>(&header))->lpszText =
        const_cast<char*>(tip);
    return true;
  }
  if (header.code == TTN_GETDISPINFOW) {
    tip_ = wideText(tip);
    reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(&header))->lpszText = tip_.data();
    return true;
  }
  return false;
}

}  // namespace vorlix
