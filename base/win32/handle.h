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
using ImageListHandle = Handle<NullTraits<HIMAGELIST, &ImageList_Destroy>>;
using GlobalMemory = Handle<NullTraits<HGLOBAL, &GlobalFree>>;
using ArgumentList = Handle<NullTraits<LPWSTR*, &LocalFree>>;  // CommandLineToArgvW
using FontHandle = Handle<GdiTraits<HFONT>>;
using BitmapHandle = Handle<GdiTraits<HBITMAP>>;
using MemoryDc = Handle<NullTraits<HDC, &DeleteDC>>;  // CreateCompatibleDC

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

// GetDC / ReleaseDC for one scope.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// GlobalLock / GlobalUnlock of a memory block for one scope; null bytes when it cannot be locked.
class GlobalLockScope {
 public:
  explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), bytes_(GlobalLock(memory)) {}
  ~GlobalLockScope() {
    if (bytes_) GlobalUnlock(memory_);
  }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;
  void* bytes() const { return bytes_; }
  // The block's size in bytes, which may be more than was asked for when it was made.
  SIZE_T size() const { return bytes_ ? GlobalSize(memory_) : 0; }

 private:
  HGLOBAL memory_;
  void* bytes_;
};

// The clipboard opened for owner for one scope; another program may hold it for a moment, so it
// is tried `attempts` times, pauseMs apart. Not open when it stayed busy (error() tells why).
class ClipboardScope {
 public:
  explicit ClipboardScope(HWND owner, int attempts = 1, DWORD pauseMs = 0) {
    for (int attempt = 0; attempt < attempts && !open_; ++attempt) {
      if (attempt > 0) Sleep(pauseMs);
      open_ = OpenClipboard(owner) != FALSE;
    }
    if (!open_) error_ = GetLastError();
  }
  ~ClipboardScope() {
    if (open_) CloseClipboard();
  }
  ClipboardScope(const ClipboardScope&) = delete;
  ClipboardScope& operator=(const ClipboardScope&) = delete;
  bool open() const { return open_; }
  DWORD error() const { return error_; }

 private:
  bool open_ = false;
  DWORD error_ = 0;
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
