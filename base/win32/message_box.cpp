#include "base/win32/message_box.h"

#include "base/win32/handle.h"

namespace vorlix {
namespace {

constexpr ATOM kDialogClass = 32770;  // "#32770", the class of message boxes

bool isBox(const CREATESTRUCTA& create) {
  if (create.style & WS_CHILD) return false;
  const char* name = create.lpszClass;
  if (IS_INTRESOURCE(name)) return LOWORD(reinterpret_cast<ULONG_PTR>(name)) == kDialogClass;
  return lstrcmpiA(name, "#32770") == 0;
}

// A hook of this thread alone, for the time of one box: every top-level dialog made meanwhile is
// that box (or one a hook of the system shows over it).
LRESULT CALLBACK makeBoxesTopmost(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    auto* created = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
    if (isBox(*created->lpcs)) {
      created->lpcs->dwExStyle |= WS_EX_TOPMOST;
      created->hwndInsertAfter = HWND_TOPMOST;
    }
  } else if (code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wParam);
    char name[8] = {};
    if (GetClassNameA(window, name, sizeof name) && lstrcmpA(name, "#32770") == 0)
      SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

using HookHandle = Handle<NullTraits<HHOOK, &UnhookWindowsHookEx>>;

}  // namespace

int showMessageBox(HWND owner, const char* text, const char* title, UINT style) {
  const HookHandle hook(
      SetWindowsHookExA(WH_CBT, &makeBoxesTopmost, nullptr, GetCurrentThreadId()));
  return MessageBoxA(owner, text, title, style | MB_TOPMOST);
}

}  // namespace vorlix
