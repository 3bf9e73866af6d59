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

// Registers a window class of ours once per instance, routed to its Owner; true when the class
// is there afterwards. A null cursor leaves the pointer to WM_SETCURSOR.
template <class Owner>
bool registerOwnerClass(HINSTANCE instance, const char* name, HCURSOR cursor, HBRUSH background,
                        HICON icon = nullptr, HICON smallIcon = nullptr) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExA(instance, name, &wc)) return true;
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &routeToOwner<Owner>;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hIconSm = smallIcon;
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassExA(&wc) != 0;
}

}  // namespace vorlix
