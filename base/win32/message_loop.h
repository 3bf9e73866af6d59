// The user interface thread's message loop, shared by the program and the modal windows.
#pragma once
#include <windows.h>

namespace vorlix {

// Esc closes the top-level window of ours that has the focus, whichever control holds it.
bool routeEscape(const MSG& message);

// Handles one message: Esc routing, dialog keys, dispatch.
void dispatchOne(MSG& message);

// How the loop takes its next message: GetMessageA, or a test's stand-in.
using GetMessageFunction = BOOL (*)(LPMSG message, HWND window, UINT first, UINT last);

// Runs until `done` becomes true or WM_QUIT arrives; returns false on WM_QUIT (reposted). A
// failed GetMessage ends nothing: the loop goes on with the next message.
bool runMessageLoop(const bool& done, GetMessageFunction getMessage = &GetMessageA);

}  // namespace vorlix
