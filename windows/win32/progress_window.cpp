#include "windows/win32/progress_window.h"

#include <commctrl.h>

#include <vector>

#include "base/geometry.h"
#include "base/win32/dpi.h"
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

// Off 96 DPI the label draws its text itself, each character where it stands at 96 DPI, scaled:
// the hinted widths of some letters grow faster than the DPI, and a step text that fits at
// 96 DPI must show whole at every other.
LRESULT CALLBACK drawStepAtScale(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR self) {
  const auto* window = reinterpret_cast<const ProgressWindow*>(self);
  if (window->dpi() == kLayoutDpi || (message != WM_PAINT && message != WM_PRINTCLIENT))
    return DefSubclassProc(label, message, wParam, lParam);
  if (message == WM_PRINTCLIENT) {
    window->drawStep(reinterpret_cast<HDC>(wParam));
  } else {
    PaintScope paint(label);
    window->drawStep(paint.dc());
  }
  return 0;
}

HWND makeChild(HWND parent, const char* cls, const char* text, DWORD style, DWORD exStyle, int id,
               HINSTANCE instance) {
  // Placed by layOut().
  return CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

}  // namespace

ProgressWindow::ProgressWindow(HINSTANCE instance, HWND closeDue, UINT closeDueMessage,
                               HighContrastQuery highContrast)
    : instance_(instance),
      closeDue_(closeDue),
      closeDueMessage_(closeDueMessage),
      highContrast_(std::move(highContrast)) {
  registerClass(instance, {kClassName, LoadCursor(nullptr, IDC_ARROW),
                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
}

bool ProgressWindow::open() {
  if (closePending_) destroyWindow();
  if (HWND open = window()) {
    if (IsIconic(open)) ShowWindow(open, SW_RESTORE);
    SetWindowPos(open, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(open);
    return true;
  }
  // Centred on the primary screen, whose DPI the system's is.
  const UINT dpi = systemDpi();
  // A tool window has no taskbar button; no owner, so the main window stays usable.
  HWND made =
      createWindow(instance_, kClassName, kProgressCaption, WS_POPUP | WS_CLIPCHILDREN,
                   WS_EX_TOPMOST | WS_EX_TOOLWINDOW, centredAtDpi(Layout::kWindow, dpi), nullptr);
  if (!made) return false;
  if (dpi_ != dpi) placeWindow(made, centredAtDpi(Layout::kWindow, dpi_));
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
  dpi_ = windowDpi(self);
  highContrastOn_ = highContrast_ && highContrast_();
  stepLabel_ =
      makeChild(self, "STATIC", kStepAtStart, SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOPREFIX, 0,
                kStepLabelId, instance_);
  SetWindowSubclass(stepLabel_, &drawStepAtScale, 1, reinterpret_cast<DWORD_PTR>(this));
  for (const int id : {kBatchBarId, kFileBarId}) {
    HWND bar = makeChild(self, PROGRESS_CLASSA, "", PBS_SMOOTH, WS_EX_STATICEDGE, id, instance_);
    SendMessageA(bar, PBM_SETRANGE32, 0, 100);
    SetWindowSubclass(bar, &passThroughBar, 1, 0);
    (id == kBatchBarId ? batchBar_ : fileBar_) = bar;
  }
  if (!stepLabel_ || !batchBar_ || !fileBar_) return false;
  layOut();
  return true;
}

void ProgressWindow::layOut() {
  placeWindow(stepLabel_, atDpi(Layout::kStepLabel, dpi_));
  placeWindow(batchBar_, atDpi(Layout::kBatchBar, dpi_));
  placeWindow(fileBar_, atDpi(Layout::kFileBar, dpi_));
  // The system's font for dialogs and controls, at the window's DPI and at 96.
  setDialogFont(stepLabel_, dpi_, labelFont_);
  layoutFont_ = systemFontAt(GetStockObject(DEFAULT_GUI_FONT), kLayoutDpi);
}

void ProgressWindow::drawStep(HDC dc) const {
  RECT area{};
  GetClientRect(stepLabel_, &area);
  // Colours and background as the label takes them.
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageA(window(), WM_CTLCOLORSTATIC,
                                                           reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(stepLabel_)));
  FillRect(dc, &area, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(stepLabel_)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(stepLabel_, text.data(), static_cast<int>(text.size()))));
  if (text.empty()) return;
  const int length = static_cast<int>(text.size());
  std::vector<int> edges(text.size());
  SIZE extent{};
  HGDIOBJ at96 = layoutFont_ ? layoutFont_.get() : GetStockObject(DEFAULT_GUI_FONT);
  {
    SelectObjectScope font(dc, at96);
    GetTextExtentExPointW(dc, text.c_str(), length, 0, nullptr, edges.data(), &extent);
  }
  std::vector<int> advances = advancesAtDpi(edges, static_cast<int>(dpi_));
  SelectObjectScope font(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(stepLabel_, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // One line, centred in height, cut at the right edge.
  ExtTextOutW(dc, 0, (area.bottom - metrics.tmHeight) / 2, ETO_CLIPPED, &area, text.c_str(), length,
              advances.data());
}

void ProgressWindow::takeColours() {
  highContrastOn_ = highContrast_ && highContrast_();
  RedrawWindow(window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void ProgressWindow::onDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  layOut();
  placeWindow(window(), WindowPlace::of(suggested));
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
      return hit == HTCLIENT ? HTCAPTION : hit;  // dragged by its body
    }
    case WM_CTLCOLORSTATIC:
      SetTextColor(reinterpret_cast<HDC>(wParam),
                   highContrastOn_ ? GetSysColor(COLOR_BTNTEXT) : RGB(0, 0, 0));
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        destroyWindow();
        return 0;
      }
      break;
    case WM_CLOSE:
      destroyWindow();
      return 0;
    case WM_DPICHANGED:
      onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SYSCOLORCHANGE:
      for (HWND bar : {batchBar_, fileBar_}) SendMessageA(bar, WM_SYSCOLORCHANGE, wParam, lParam);
      takeColours();
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETHIGHCONTRAST) takeColours();
      break;
    case WM_NCDESTROY:
      stepLabel_ = batchBar_ = fileBar_ = nullptr;
      closePending_ = false;
      break;
  }
  return byDefault(message, wParam, lParam);
}

}  // namespace vorlix
