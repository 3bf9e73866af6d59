// The tool bar and the row menu: what they show and which command each entry starts.
#pragma once
#include <windows.h>

#include <optional>

#include "app/win32/handle.h"

namespace vorlix {

enum class Command { Open, CopyRow, CopyMd5, CopySha1, CopyRuxaLine, SaveLog, About };

struct ToolButton {
  const char* text;
  int image;
  const char* tip;
  Command command;
};

// Left to right; a click reports the button's index.
constexpr ToolButton kToolButtons[] = {
    {"打开", 2, "打开一个或者多个文件来检测", Command::Open},
    {"复制", 3, "复制选中的MD5数据", Command::CopyRow},
    {"保存", 1, "保存检测到的文本", Command::SaveLog},
    {"关于", 0, "关于", Command::About},
};
constexpr int kToolButtonCount = sizeof kToolButtons / sizeof kToolButtons[0];
constexpr int kFirstToolButtonId = 1000;  // WM_COMMAND id of button i: kFirstToolButtonId + i

// The command of a tool bar button by its index; nothing for any other index.
std::optional<Command> toolBarCommand(int index);

struct MenuEntry {
  const char* caption;  // nullptr: a separator line
  Command command;
};

constexpr MenuEntry kRowMenu[] = {
    {"复制MD5", Command::CopyMd5},      {"复制SHA1", Command::CopySha1},
    {nullptr, Command::CopyRow},        {"复制本行", Command::CopyRow},
    {"复制为RUXA格式", Command::CopyRuxaLine}, {"保存到文件", Command::SaveLog},
    {nullptr, Command::About},          {"关于", Command::About},
};
constexpr int kFirstMenuItemId = 2000;  // item i of kRowMenu: kFirstMenuItemId + i

// The menu "Listview_M" whose one hidden top-level entry carries the row menu's items; made anew
// for every use.
MenuHandle buildRowMenu();
std::optional<Command> menuCommand(UINT id);

// Creates the tool bar of a window with its image list; the list is owned by `images`.
HWND createToolBar(HWND parent, HINSTANCE instance, int id, ImageListHandle& images);

}  // namespace vorlix
