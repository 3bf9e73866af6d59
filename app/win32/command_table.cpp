#include "app/win32/command_table.h"

namespace vorlix {

std::optional<Command> toolBarCommand(int index) {
  if (index < 0 || index >= kToolButtonCount) return std::nullopt;
  return kToolButtons[index].command;
}

std::optional<Command> menuCommand(UINT id) {
  const int i = static_cast<int>(id) - kFirstMenuItemId;
  if (i < 0 || i >= kRowMenuCount || !kRowMenu[i].caption) return std::nullopt;
  return kRowMenu[i].command;
}

}  // namespace vorlix
