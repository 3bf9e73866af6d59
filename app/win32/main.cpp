// Vorlix: MD5, SHA-1 and SHA-256 of files, listed in a table.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include "app/win32/application.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES |
                                                     ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  OleInitialize(nullptr);
  return vorlix::Application(instance).run(show);
}
