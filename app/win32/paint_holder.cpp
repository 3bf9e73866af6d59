#include "app/win32/paint_holder.h"

#include <algorithm>

#include "app/win32/result_list.h"
#include "windows/win32/progress_window.h"

namespace vorlix {

void PaintHolder::hold(HWND control) {
  if (!control || std::find(held_.begin(), held_.end(), control) != held_.end()) return;
  SendMessageA(control, WM_SETREDRAW, FALSE, 0);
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
  SetTimer(owner_, kTimerId, kRepaintPeriodMs, nullptr);
}

void PaintHolder::release(bool wholeList) {
  KillTimer(owner_, kTimerId);
  holding_ = false;
  for (HWND held : held_) {
    if (!IsWindow(held)) continue;  // a progress window closed meanwhile
    SendMessageA(held, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(held, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  }
  held_.clear();
  const bool listWaits =
      listDue_ && !wholeList && GetTickCount() - list_.caughtUpAt() < kListCatchUpMs;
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
