// The user interface thread's message loop, shared by the program and the modal windows.
#pragma once
#include <windows.h>

namespace vorlix {

// Esc closes the top-level window of ours that has the focus, whichever control holds it.
bool routeEscape(const MSG& message);

// Handles one message: Esc routing, dialog keys, dispatch.
void dispatchOne(MSG& message);

// Runs until `done` becomes true or WM_QUIT arrives; returns false on WM_QUIT (reposted).
bool runMessageLoop(const bool& done);

}  // namespace vorlix
