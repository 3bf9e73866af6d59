// The window procedure of every window class of ours: it hands each message to the C++ object
// that created the window. The object travels in the create parameter and is kept in
// GWLP_USERDATA until WM_NCDESTROY; messages before WM_NCCREATE go to DefWindowProc.
#pragma once
#include <windows.h>

namespace vorlix {

// Owner provides handle(message, wParam, lParam), attached(window) and detached().
template <class Owner>
LRESULT CALLBACK routeToOwner(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    owner->attached(window);
  }
  if (!owner) return DefWindowProcA(window, message, wParam, lParam);
  const LRESULT result = owner->handle(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    owner->detached();
  }
  return result;
}

}  // namespace vorlix
