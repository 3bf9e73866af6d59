// Folders the shell knows.
#pragma once
#include <string>

namespace vorlix {

// The desktop's file-system folder with a trailing backslash; empty when it cannot be found.
std::wstring desktopFolder();

}  // namespace vorlix
