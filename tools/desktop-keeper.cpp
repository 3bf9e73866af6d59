// desktop-keeper: holds one hidden window on Wine's desktop for as long as it runs. Without a
// window of any program, Wine's desktop process (explorer.exe /desktop) ends some seconds after
// the last one closed, and every program started after that waits for it to start again: a
// second a test. tools/lib.sh starts it beside the session's wineserver.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA kind{};
  kind.lpfnWndProc = DefWindowProcA;
  kind.hInstance = instance;
  kind.lpszClassName = "DesktopKeeper";
  if (!RegisterClassA(&kind)) return 1;
  // Never shown: no X window, nothing for the tests or a drop to find.
  if (!CreateWindowExA(WS_EX_TOOLWINDOW, kind.lpszClassName, "desktop keeper", WS_POPUP, 0, 0, 1, 1,
                       nullptr, nullptr, instance, nullptr))
    return 1;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
