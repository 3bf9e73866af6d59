#include "app/win32/row_menu.h"

namespace vorlix {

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

std::optional<Command> showRowMenu(HWND owner, POINT corner) {
  const MenuHandle menu = buildRowMenu();
  // Either button chooses; the command runs after the menu has closed.
  const UINT chosen = TrackPopupMenu(GetSubMenu(menu.get(), 0),
                                     TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                     corner.x, corner.y, 0, owner, nullptr);
  return menuCommand(chosen);
}

}  // namespace vorlix
