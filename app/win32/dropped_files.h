// The paths of a file drop, as the shell hands them to WM_DROPFILES.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace vorlix {

// The dropped paths in their order, in the ANSI code page, read in one walk over the drop's own
// list: DragQueryFileA looks for its index from the start of the list at every call, which costs
// seconds for a drop of ten thousand files. The drop stays the caller's.
std::vector<std::string> droppedPaths(HDROP drop);

}  // namespace vorlix
