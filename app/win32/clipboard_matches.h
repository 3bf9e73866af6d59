// The digests on the clipboard, read whenever the clipboard's text changes (and once at the
// start) and handed to the result rows, which mark the rows that have one of them.
#pragma once
#include <windows.h>

#include <string>

#include "app/result_rows.h"

namespace vorlix {

class ResultList;

class ClipboardMatches {
 public:
  // Reads wait for this period after a change, so a burst of changes costs one read; a
  // clipboard held open by another program (a clipboard manager reading it at once) is tried
  // again as often, for kMostRetryMs.
  static constexpr UINT kPeriodMs = 100;
  static constexpr DWORD kMostRetryMs = 2000;

  ClipboardMatches(ResultRows& rows, ResultList& list) : rows_(rows), list_(list) {}
  ~ClipboardMatches();
  ClipboardMatches(const ClipboardMatches&) = delete;
  ClipboardMatches& operator=(const ClipboardMatches&) = delete;

  // Listens to the clipboard for window, whose WM_CLIPBOARDUPDATE goes to clipboardChanged()
  // and whose WM_TIMER with timerId to onTimer(); reads it now.
  void listen(HWND window, UINT_PTR timerId);
  void clipboardChanged();
  void onTimer();

 private:
  // False when the clipboard stays busy; the digests found before are kept meanwhile.
  bool read();
  void startTimer();

  ResultRows& rows_;
  ResultList& list_;
  HWND window_ = nullptr;
  UINT_PTR timerId_ = 0;
  bool timing_ = false;
  bool readDue_ = false;
  DWORD readDueSince_ = 0;
};

}  // namespace vorlix
