/*
 * Shows a small topmost window with a step label and two progress bars, which can be dragged by
 * its body. Closing from the program takes two steps: close() marks the window and posts a message
 * carrying its generation number, and closeDueArrived() destroys the window if that number is
 * still current. Escape and WM_CLOSE destroy it at once. However it goes, WM_NCDESTROY resets the
 * state so that open() can start again.
 */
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
  // Windows then asks the window underneath, here the parent, which answers HTCAPTION for its
  // body.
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
  registerClass(instance, {kClassName, LoadCursor(nullptr, IDC_ARROW),
                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
}

bool ProgressWindow::open() {
  // A window already due to close is not reused: destroying it here gives the new one a fresh
  // label and empty bars.
  if (closePending_) destroyWindow();
  if (HWND open = window()) {
    if (IsIconic(open)) ShowWindow(open, SW_RESTORE);
    SetWindowPos(open, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(open);
    return true;
  }
  const Point at = centredOn({GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                             {Layout::kWidth, Layout::kHeight});
  // A tool window has no taskbar button; no owner, so the main window stays usable.
  HWND made = createWindow(instance_, kClassName, kProgressCaption, WS_POPUP | WS_CLIPCHILDREN,
                           WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                           {at.x, at.y, Layout::kWidth, Layout::kHeight}, nullptr);
  if (!made) return false;
  // Counted only after a successful creation, so each window has its own number for its close
  // message.
  ++generation_;
  ShowWindow(made, SW_SHOW);
  UpdateWindow(made);
  return true;
}

void ProgressWindow::setStep(const std::string& text) {
  if (isOpen()) SetWindowTextA(stepLabel_, text.c_str());
}

void ProgressWindow::setBar(ProgressBar which, long long position) {
  // The bars' range is set to 0 to 100 in createControls, hence the clamp to a percentage.
  if (isOpen()) SendMessageA(bar(which), PBM_SETPOS, clampPercent(position), 0);
}

void ProgressWindow::close() {
  // A second call before the message arrives posts nothing, so one window gets one close message.
  if (!isOpen() || closePending_) return;
  closePending_ = true;
  PostMessageA(closeDue_, closeDueMessage_, generation_, 0);
}

// Ignores late messages: if window 1 is closed and open() makes window 2 before the message
// arrives, it carries 1 while generation_ is 2, and window 2 stays.
void ProgressWindow::closeDueArrived(unsigned generation) {
  if (closePending_ && generation == generation_) destroyWindow();
}

HWND ProgressWindow::bar(ProgressBar which) const {
  return which == ProgressBar::Batch ? batchBar_ : fileBar_;
}

bool ProgressWindow::createControls() {
  HWND self = window();
  stepLabel_ =
      makeChild(self, "STATIC", kStepAtStart, SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOPREFIX, 0,
                Layout::kStepLabel, kStepLabelId, instance_);
  SendMessageA(stepLabel_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
  for (auto [rect, id] :
       {std::pair{Layout::kBatchBar, kBatchBarId}, std::pair{Layout::kFileBar, kFileBarId}}) {
    HWND bar =
        makeChild(self, PROGRESS_CLASSA, "", PBS_SMOOTH, WS_EX_STATICEDGE, rect, id, instance_);
    SendMessageA(bar, PBM_SETRANGE32, 0, 100);
    SetWindowSubclass(bar, &passThroughBar, 1, 0);
    (id == kBatchBarId ? batchBar_ : fileBar_) = bar;
  }
  // One missing child is enough to fail: WM_CREATE then returns -1, the creation is undone and
  // open() returns false.
  return stepLabel_ && batchBar_ && fileBar_;
}

LRESULT ProgressWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (!createControls()) return -1;
      // Topmost once more, without moving or activating it.
      SetWindowPos(window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      return 0;
    case WM_NCHITTEST: {
      const LRESULT hit = byDefault(message, wParam, lParam);
      // Only the client area is turned into a caption; other hit results pass unchanged.
      return hit == HTCLIENT ? HTCAPTION : hit;  // dragged by its body
    }
    case WM_CTLCOLORSTATIC:
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      // The same color as the window's background, so the label's area does not stand out. A
      // system brush is not to be deleted.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        // Skips the posted message; one already on its way finds closePending_ false and does
        // nothing.
        destroyWindow();
        return 0;
      }
      break;
    case WM_CLOSE:
      destroyWindow();
      return 0;
    // Reached by every way of destroying the window. generation_ is not reset, since starting over
    // could make an old close message match a new window.
    case WM_NCDESTROY:
      stepLabel_ = batchBar_ = fileBar_ = nullptr;
      closePending_ = false;
      break;
  }
  return byDefault(message, wParam, lParam);
}

}  // namespace vorlix
