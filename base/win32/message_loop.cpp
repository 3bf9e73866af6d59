#include "base/win32/message_loop.h"

#include <cstring>

#include "base/win32/window.h"

namespace vorlix {

bool routeEscape(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE || !message.hwnd) return false;
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  char name[64] = {};
  if (!root || !GetClassNameA(root, name, sizeof name)) return false;
  if (std::strncmp(name, kClassPrefix, sizeof kClassPrefix - 1) != 0) return false;
  SendMessageA(root, WM_CLOSE, 0, 0);
  return true;
}

void dispatchOne(MSG& message) {
  if (routeEscape(message)) return;
  HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  // Tab moves between the controls of our windows.
  if (root && message.message == WM_KEYDOWN && message.wParam == VK_TAB &&
      IsDialogMessageA(root, &message))
    return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

bool runMessageLoop(const bool& done, GetMessageFunction getMessage) {
  MSG message;
  while (!done) {
    const BOOL got = getMessage(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    if (got < 0) {
      // With no window named, GetMessage fails only through a fault inside it (Wine's copy of
      // a huge drop onto the stack, say). The program lives on; a short wait keeps a failure
      // that repeats from spinning a core.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      continue;
    }
    dispatchOne(message);
  }
  return true;
}

}  // namespace vorlix
