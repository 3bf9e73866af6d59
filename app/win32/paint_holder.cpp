#include "app/win32/paint_holder.h"

#include <commctrl.h>

#include <algorithm>

#include "app/win32/messages.h"
#include "app/win32/result_list.h"
#include "windows/win32/progress_window.h"

namespace vorlix {
namespace {

constexpr UINT_PTR kHeldId = 0x484C44;

// A held control keeps every change but paints none: its WM_PAINT only validates, and a new text
// is stored without the paint that a static control would make at once. WM_SETREDRAW would do
// the same by hiding the control, which clicks and other programs would then not find.
LRESULT CALLBACK heldControl(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT:
      return IsWindowUnicode(window) ? DefWindowProcW(window, message, wParam, lParam)
                                     : DefWindowProcA(window, message, wParam, lParam);
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void PaintHolder::hold(HWND control) {
  if (!control || std::find(held_.begin(), held_.end(), control) != held_.end()) return;
  SetWindowSubclass(control, &heldControl, kHeldId, 0);
  held_.push_back(control);
  startHolding();
}

void PaintHolder::holdList() {
  listDue_ = true;
  startHolding();
}

void PaintHolder::releaseIfDue() {
  if (holding_ && GetTickCount() - heldAt_ >= kRepaintPeriodMs) release(false);
}

void PaintHolder::startHolding() {
  if (holding_) return;
  holding_ = true;
  heldAt_ = GetTickCount();
  SetTimer(owner_, kPaintTimer, kRepaintPeriodMs, nullptr);
}

void PaintHolder::release(bool wholeList) {
  KillTimer(owner_, kPaintTimer);
  holding_ = false;
  for (HWND held : held_) {
    if (!IsWindow(held)) continue;  // a progress window closed meanwhile
    RemoveWindowSubclass(held, &heldControl, kHeldId);
    RedrawWindow(held, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  }
  held_.clear();
  const DWORD catchUp = list_.newRowsShow() ? kListCatchUpMs : kListBelowViewMs;
  const bool listWaits = listDue_ && !wholeList && GetTickCount() - list_.caughtUpAt() < catchUp;
  if (listDue_ && !listWaits) {
    listDue_ = false;
    list_.catchUp();
  }
  // Whatever else waits for a paint (a newly shown progress window) gets it now as well.
  if (progress_.window()) UpdateWindow(progress_.window());
  UpdateWindow(owner_);
  if (listWaits) startHolding();
}

}  // namespace vorlix
