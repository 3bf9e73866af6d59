#include "app/win32/commands.h"

#include <commctrl.h>

#include "base/win32/resources.h"

namespace vorlix {

std::optional<Command> toolBarCommand(int index) {
  if (index < 0 || index >= kToolButtonCount) return std::nullopt;
  return kToolButtons[index].command;
}

MenuHandle buildRowMenu() {
  MenuHandle bar(CreateMenu());
  HMENU items = CreatePopupMenu();
  UINT id = kFirstMenuItemId;
  for (const MenuEntry& entry : kRowMenu) {
    if (entry.caption)
      AppendMenuA(items, MF_STRING, id, entry.caption);
    else
      AppendMenuA(items, MF_SEPARATOR, 0, nullptr);
    ++id;
  }
  AppendMenuA(bar.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(items), "Listview_M");
  return bar;
}

std::optional<Command> menuCommand(UINT id) {
  const int i = static_cast<int>(id) - kFirstMenuItemId;
  constexpr int count = sizeof kRowMenu / sizeof kRowMenu[0];
  if (i < 0 || i >= count || !kRowMenu[i].caption) return std::nullopt;
  return kRowMenu[i].command;
}

HWND createToolBar(HWND parent, HINSTANCE instance, int id, ImageListHandle& images) {
  images.reset(ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, kToolButtonCount, 0));
  BitmapHandle strip(static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(kToolBarBitmapId),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (images && strip) ImageList_AddMasked(images.get(), strip.get(), RGB(255, 255, 255));
  ImageList_SetBkColor(images.get(), RGB(255, 255, 255));

  // Flat buttons with the text below the image, wrapping, tips, drawn over the window's
  // background; the divider line along its top stays.
  HWND bar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_WRAPABLE |
                                 TBSTYLE_TOOLTIPS | TBSTYLE_TRANSPARENT | CCS_TOP,
                             0, 0, 502, 28, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (!bar) return nullptr;
  SendMessageA(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(bar, TB_SETINDENT, 0, 0);
  SendMessageA(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(32, 32));
  SendMessageA(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.get()));
  TBBUTTON buttons[kToolButtonCount] = {};
  for (int i = 0; i < kToolButtonCount; ++i) {
    buttons[i].iBitmap = kToolButtons[i].image;
    buttons[i].idCommand = kFirstToolButtonId + i;
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = BTNS_BUTTON;
    buttons[i].iString = reinterpret_cast<INT_PTR>(kToolButtons[i].text);
  }
  SendMessageA(bar, TB_ADDBUTTONSA, kToolButtonCount, reinterpret_cast<LPARAM>(buttons));
  SendMessageA(bar, TB_AUTOSIZE, 0, 0);
  return bar;
}

}  // namespace vorlix
