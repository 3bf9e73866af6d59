// Message boxes in front of every window of the program, the always-on-top progress window
// included, with their own modality unchanged.
#pragma once
#include <windows.h>

namespace vorlix {

// MessageBoxA, with the box made topmost as it is created: MB_TOPMOST alone is not honoured
// everywhere (Wine 8 leaves such a box under other topmost windows), and MB_SYSTEMMODAL would
// change what the box blocks.
int showMessageBox(HWND owner, const char* text, const char* title, UINT style);

}  // namespace vorlix
