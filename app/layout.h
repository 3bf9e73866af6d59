// The main window's resize rule, kept apart from Win32 so it is tested natively.
#pragma once
#include "base/geometry.h"

namespace vorlix {

// The result list's size for a main-window client area: 3 + 5 pixels beside it, 54 above
// (tool bar) and 26 below (status bar and gap); list views misbehave beyond 32627.
Size resultListSize(Size client);

}  // namespace vorlix
