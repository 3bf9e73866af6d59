// The tool bar and the row menu: what they show and which command each entry starts.
#pragma once
#include <windows.h>

#include <iterator>
#include <optional>

#include "app/texts.h"

namespace vorlix {

enum class Command {
  Open,
  CopyRow,
  CopyMd5,
  CopySha1,
  CopySha256,
  CopySha512,
  CopyRuxaLine,
  SaveLog,
  SaveChecksumFile,
  About
};

struct ToolButton {
  const char* text;
  int image;
  const char* tip;
  Command command;
};

// Left to right; a click reports the button's index.
constexpr ToolButton kToolButtons[] = {
    {kOpenButton, 2, kOpenTip, Command::Open},
    {kCopyButton, 3, kCopyTip, Command::CopyRow},
    {kSaveButton, 1, kSaveTip, Command::SaveLog},
    {kAboutButton, 0, kAboutButton, Command::About},
};
constexpr int kToolButtonCount = static_cast<int>(std::size(kToolButtons));
constexpr int kFirstToolButtonId = 1000;  // WM_COMMAND id of button i: kFirstToolButtonId + i

// The command of a tool bar button by its index; nothing for any other index.
std::optional<Command> toolBarCommand(int index);

struct MenuEntry {
  const char* caption;  // nullptr: a separator line
  Command command;
};

constexpr MenuEntry kRowMenu[] = {
    {kMenuCopyMd5, Command::CopyMd5},
    {kMenuCopySha1, Command::CopySha1},
    {kMenuCopySha256, Command::CopySha256},
    {kMenuCopySha512, Command::CopySha512},
    {nullptr, Command::CopyRow},
    {kMenuCopyRow, Command::CopyRow},
    {kMenuCopyRuxaLine, Command::CopyRuxaLine},
    {kMenuSaveLog, Command::SaveLog},
    {kMenuSaveChecksumFile, Command::SaveChecksumFile},
    {nullptr, Command::About},
    {kMenuAbout, Command::About},
};
constexpr int kRowMenuCount = static_cast<int>(std::size(kRowMenu));
constexpr int kFirstMenuItemId = 2000;  // item i of kRowMenu: kFirstMenuItemId + i

// The command of a row menu item by its id; nothing for a separator or any other id.
std::optional<Command> menuCommand(UINT id);

}  // namespace vorlix
