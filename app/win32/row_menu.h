// The row menu of the result list: built anew each time it opens.
#pragma once
#include <windows.h>

#include <optional>

#include "app/win32/command_table.h"
#include "base/win32/handle.h"

namespace vorlix {

// The menu "Listview_M", whose one top-level entry carries the row menu's items; it is never
// given to a window as its menu bar.
MenuHandle buildRowMenu();

// Shows the row menu owned by owner with its top-left corner at `corner` (screen coordinates);
// the chosen command, once the menu has closed, or nothing.
std::optional<Command> showRowMenu(HWND owner, POINT corner);

}  // namespace vorlix
