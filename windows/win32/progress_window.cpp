#include "windows/win32/progress_window.h"

#include <commctrl.h>

#include "base/geometry.h"
#include "windows/texts.h"

namespace vorlix {
namespace {

constexpr char kClassName[] = "Vorlix.ProgressWindow";

// Bars pass mouse presses through to the window, so a press on them drags it like the background.
LRESULT CALLBACK passThroughBar(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
  if (message == WM_NCHITTEST) return HTTRANSPARENT;
  return DefSubclassProc(window, message, wParam, lParam);
}

HWND makeChild(HWND parent, const char* cls, const char* text, DWORD style, DWORD exStyle,
               const RECT& r, int id, HINSTANCE instance) {
  return CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                         r.right - r.left, r.bottom - r.top, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

}  // namespace

ProgressWindow::ProgressWindow(HINSTANCE instance, HWND closeDue, UINT closeDueMessage)
    : instance_(instance), closeDue_(closeDue), closeDueMessage_(closeDueMessage) {
  registerOwnerClass<ProgressWindow>(instance, kClassName, LoadCursor(nullptr, IDC_ARROW),
                                     reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

ProgressWindow::~ProgressWindow() { destroy(); }

bool ProgressWindow::open() {
  if (closePending_) destroy();
  if (window_) {
    if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(window_);
    return true;
  }
  return create();
}

bool ProgressWindow::create() {
  const Point at = centredOn({GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                             {Layout::kWidth, Layout::kHeight});
  // A tool window has no taskbar button; no owner, so the main window stays usable.
  HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, kProgressCaption,
                                WS_POPUP | WS_CLIPCHILDREN, at.x, at.y, Layout::kWidth,
                                Layout::kHeight, nullptr, nullptr, instance_, this);
  if (!window) return false;
  ++generation_;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  return true;
}

void ProgressWindow::destroy() {
  closePending_ = false;
  if (window_) DestroyWindow(window_);  // WM_NCDESTROY clears window_
}

void ProgressWindow::setStep(const std::string& text) {
  if (window_) SetWindowTextA(stepLabel(), text.c_str());
}

void ProgressWindow::setBar(ProgressBar which, long long position) {
  if (window_) SendMessageA(bar(which), PBM_SETPOS, clampPercent(position), 0);
}

void ProgressWindow::close() {
  if (!window_ || closePending_) return;
  closePending_ = true;
  PostMessageA(closeDue_, closeDueMessage_, generation_, 0);
}

void ProgressWindow::closeDueArrived(unsigned generation) {
  if (closePending_ && generation == generation_) destroy();
}

HWND ProgressWindow::bar(ProgressBar which) const {
  return window_ ? (which == ProgressBar::Batch ? batchBar_ : fileBar_) : nullptr;
}

HWND ProgressWindow::stepLabel() const { return window_ ? stepLabel_ : nullptr; }

void ProgressWindow::attached(HWND window) { window_ = window; }

void ProgressWindow::detached() {
  window_ = stepLabel_ = batchBar_ = fileBar_ = nullptr;
  closePending_ = false;
}

LRESULT ProgressWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      auto* label = makeChild(window_, "STATIC", kStepAtStart,
                              SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOPREFIX, 0,
                              Layout::kStepLabel, kStepLabelId, instance_);
      SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                   FALSE);
      stepLabel_ = label;
      for (auto [rect, id] :
           {std::pair{Layout::kBatchBar, kBatchBarId}, std::pair{Layout::kFileBar, kFileBarId}}) {
        HWND bar = makeChild(window_, PROGRESS_CLASSA, "", PBS_SMOOTH, WS_EX_STATICEDGE, rect, id,
                             instance_);
        SendMessageA(bar, PBM_SETRANGE32, 0, 100);
        SetWindowSubclass(bar, &passThroughBar, 1, 0);
        (id == kBatchBarId ? batchBar_ : fileBar_) = bar;
      }
      // Topmost once more, without moving or activating it.
      SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      return 0;
    }
    case WM_NCHITTEST: {
      const LRESULT hit = DefWindowProcA(window_, message, wParam, lParam);
      return hit == HTCLIENT ? HTCAPTION : hit;  // dragged by its body
    }
    case WM_CTLCOLORSTATIC:
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        DestroyWindow(window_);
        return 0;
      }
      break;
    case WM_CLOSE:
      DestroyWindow(window_);
      return 0;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace vorlix
