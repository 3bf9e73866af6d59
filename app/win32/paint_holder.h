// While a worker's runs stream in, the controls they change repaint once a period rather than at
// every change: under Wine a repaint costs milliseconds, a change microseconds. Every change
// still takes effect at once; only the painting waits.
#pragma once
#include <windows.h>

#include <vector>

namespace vorlix {

class ProgressWindow;
class ResultList;

class PaintHolder {
 public:
  static constexpr UINT kRepaintPeriodMs = 100;
  // Runs that come less than this apart are a stream (they go over once the oldest request has
  // waited QueuedHost::kMostHoldMs).
  static constexpr UINT kStreamGapMs = 250;
  // The list's new row count costs it a scroll bar update, the dearest paint of all, tens of
  // milliseconds under Wine: while a stream goes on, it catches up less often than the texts and
  // bars, and less often still once new rows fall below its view.
  static constexpr UINT kListCatchUpMs = 250;
  static constexpr UINT kListBelowViewMs = 1000;
  // The timer goes to owner as WM_TIMER with kPaintTimer; hand it to onTimer().
  PaintHolder(HWND owner, ResultList& list, ProgressWindow& progress)
      : owner_(owner), list_(list), progress_(progress) {}

  // A control changed in a stream: it paints at the next period.
  void hold(HWND control);
  // The list changed in a stream: it catches up at a coming period.
  void holdList();
  bool listHeld() const { return listDue_; }
  // Paints what is held once a period has passed since holding began. Called at every run as
  // well as by the timer: a stream of sent messages can starve WM_TIMER and WM_PAINT.
  void releaseIfDue();
  // Paints everything held now, the list included (a batch's last rows show as it ends).
  void releaseAll() { release(true); }
  void onTimer() { release(false); }

 private:
  void startHolding();
  void release(bool wholeList);

  HWND owner_;
  ResultList& list_;
  ProgressWindow& progress_;
  std::vector<HWND> held_;
  bool holding_ = false;  // the timer runs
  bool listDue_ = false;
  DWORD heldAt_ = 0;
};

}  // namespace vorlix
