// Owners for Win32 handles: each closes its handle in its destructor.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace vorlix {

template <class Traits>
class Handle {
 public:
  using Type = typename Traits::Type;
  Handle() = default;
  explicit Handle(Type value) : value_(value) {}
  ~Handle() { reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : value_(other.release()) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  Type get() const { return value_; }
  bool valid() const { return value_ != Traits::invalid(); }
  explicit operator bool() const { return valid(); }
  Type release() { return std::exchange(value_, Traits::invalid()); }
  void reset(Type value = Traits::invalid()) {
    if (valid()) Traits::close(value_);
    value_ = value;
  }

 private:
  Type value_ = Traits::invalid();
};

template <class T, auto Close>
struct NullTraits {
  using Type = T;
  static T invalid() { return nullptr; }
  static void close(T value) { Close(value); }
};

struct FileTraits {
  using Type = HANDLE;
  static HANDLE invalid() { return INVALID_HANDLE_VALUE; }
  static void close(HANDLE value) { CloseHandle(value); }
};

template <class T>
struct GdiTraits {
  using Type = T;
  static T invalid() { return nullptr; }
  static void close(T value) { DeleteObject(value); }
};

using FileHandle = Handle<FileTraits>;                          // CreateFile
using KernelHandle = Handle<NullTraits<HANDLE, &CloseHandle>>;  // threads, events
using WindowHandle = Handle<NullTraits<HWND, &DestroyWindow>>;
using MenuHandle = Handle<NullTraits<HMENU, &DestroyMenu>>;
using IconHandle = Handle<NullTraits<HICON, &DestroyIcon>>;
using ImageListHandle = Handle<NullTraits<HIMAGELIST, &ImageList_Destroy>>;
using GlobalMemory = Handle<NullTraits<HGLOBAL, &GlobalFree>>;
using RegistryKey = Handle<NullTraits<HKEY, &RegCloseKey>>;
using FontHandle = Handle<GdiTraits<HFONT>>;
using BrushHandle = Handle<GdiTraits<HBRUSH>>;
using PenHandle = Handle<GdiTraits<HPEN>>;
using BitmapHandle = Handle<GdiTraits<HBITMAP>>;

// Selects a GDI object into a device context for one scope.
class SelectObjectScope {
 public:
  SelectObjectScope(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectObjectScope() { SelectObject(dc_, previous_); }
  SelectObjectScope(const SelectObjectScope&) = delete;
  SelectObjectScope& operator=(const SelectObjectScope&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// BeginPaint / EndPaint for one WM_PAINT.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &ps_); }
  ~PaintScope() { EndPaint(window_, &ps_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC dc() const { return dc_; }
  const RECT& area() const { return ps_.rcPaint; }

 private:
  HWND window_;
  HDC dc_;
  PAINTSTRUCT ps_{};
};

}  // namespace vorlix
