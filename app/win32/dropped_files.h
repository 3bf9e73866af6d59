// The files of a drop, as the shell hands them to WM_DROPFILES.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "engine/file_path.h"

namespace vorlix {

// The dropped files in their order: each exact path (a wide drop's own, as Explorer sends it)
// with its ANSI text as DragQueryFileA would give it. Read in one walk over the drop's own list:
// DragQueryFile looks for its index from the start of the list at every call, which costs
// seconds for a drop of ten thousand files. The drop stays the caller's.
std::vector<BatchMember> droppedFiles(HDROP drop);

}  // namespace vorlix
