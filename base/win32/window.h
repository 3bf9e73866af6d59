// The base of every window of ours: the object owns its HWND, and one window procedure hands
// each message to the object that made the window. Derived (CRTP) provides
//   LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
// which sees every message from WM_NCCREATE to WM_NCDESTROY; after WM_NCDESTROY the object no
// longer has a window.
#pragma once
#include <windows.h>

#include "base/win32/handle.h"

namespace vorlix {

// Every class name of ours starts so; the message loop routes Esc to such windows.
constexpr char kClassPrefix[] = "Vorlix.";

struct WindowClass {
  const char* name;
  HCURSOR cursor = nullptr;  // null: the window sets the pointer itself in WM_SETCURSOR
  HBRUSH background = nullptr;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
};

struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  static WindowPlace of(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
};

template <class Derived>
class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND window() const { return window_.get(); }

 protected:
  Window() = default;
  // Derived is gone by now, so the window is destroyed without its handlers. A Derived that
  // needs them while the window goes calls destroyWindow() in its own destructor.
  ~Window() {
    if (window_) SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
  }

  // Registers the class once per instance; true when it is there afterwards.
  static bool registerClass(HINSTANCE instance, const WindowClass& c) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExA(instance, c.name, &wc)) return true;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &procedure;
    wc.hInstance = instance;
    wc.hIcon = c.icon;
    wc.hIconSm = c.smallIcon;
    wc.hCursor = c.cursor;
    wc.hbrBackground = c.background;
    wc.lpszClassName = c.name;
    return RegisterClassExA(&wc) != 0;
  }

  // The window, with this object getting its messages from WM_NCCREATE on; null on failure.
  HWND createWindow(HINSTANCE instance, const char* className, const char* title, DWORD style,
                    DWORD exStyle, const WindowPlace& at, HWND parent, int id = 0) {
    HMENU menu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr;
    return CreateWindowExA(exStyle, className, title, style, at.x, at.y, at.width, at.height,
                           parent, menu, instance, static_cast<Derived*>(this));
  }

  // Destroys the window now, with Derived's handlers still running.
  void destroyWindow() {
    if (window_) DestroyWindow(window_.get());  // WM_NCDESTROY lets go of the holder
  }

  LRESULT byDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window_.get(), message, wParam, lParam);
  }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Derived*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
      self = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      self->window_.reset(window);
    }
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    const LRESULT result = self->handle(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      self->window_.release();  // the system has destroyed it
    }
    return result;
  }

  WindowHandle window_;
};

}  // namespace vorlix
