// The files of a drop, as the shell hands them to WM_DROPFILES.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "engine/file_path.h"

namespace vorlix {

// The dropped files in their order: each exact path (a wide drop's own, as Explorer sends it),
// and for an ANSI drop its text; a wide drop's texts are left to the worker (see
// Batches::fingerprintFiles), so that a huge drop costs the window little. Read in one walk over
// the drop's own list:
// DragQueryFile looks for its index from the start of the list at every call, which costs
// seconds for a drop of ten thousand files. The drop stays the caller's.
std::vector<BatchMember> droppedFiles(HDROP drop);

}  // namespace vorlix
