// The rows any of whose digests is on the clipboard: read whenever the clipboard's text
// changes (and once at the start), marked in the list as their digests arrive, and counted in
// the status bar's second pane, after what checksum lists said of the rows they name.
#pragma once
#include <windows.h>

#include <string>

#include "app/clipboard_digests.h"

namespace vorlix {

class ResultList;
class StatusBar;

class ClipboardMatches {
 public:
  // Reads wait for this period after a change, so a burst of changes costs one read; a
  // clipboard held open by another program (a clipboard manager reading it at once) is tried
  // again as often, for kMostRetryMs.
  static constexpr UINT kPeriodMs = 100;
  static constexpr DWORD kMostRetryMs = 2000;

  ClipboardMatches(ResultList& list, StatusBar& status) : list_(list), status_(status) {}
  ~ClipboardMatches();
  ClipboardMatches(const ClipboardMatches&) = delete;
  ClipboardMatches& operator=(const ClipboardMatches&) = delete;

  // Listens to the clipboard for window, whose WM_CLIPBOARDUPDATE goes to clipboardChanged()
  // and whose WM_TIMER with timerId to onTimer(); reads it now.
  void listen(HWND window, UINT_PTR timerId);
  void clipboardChanged();
  void onTimer();
  // A row's digest cell has changed: a lookup a digest, whatever the clipboard holds.
  void rowChanged(int row);
  // What checksum lists said, which the pane shows before the clipboard's count.
  void setCheckText(std::string text);

 private:
  // False when the clipboard stays busy; the digests found before are kept meanwhile.
  bool read();
  void markAll();
  bool matches(int row) const;
  void showCountLater();
  void showCount();
  void startTimer();

  ResultList& list_;
  StatusBar& status_;
  HWND window_ = nullptr;
  UINT_PTR timerId_ = 0;
  bool timing_ = false;
  bool readDue_ = false;
  DWORD readDueSince_ = 0;
  bool countDue_ = false;
  DigestSet digests_;
  size_t matching_ = 0;          // rows marked
  bool anyRowComplete_ = false;  // a row has its digests: until then, the pane says nothing
  std::string checkText_;
  std::string shown_;  // the pane's text as last set
};

}  // namespace vorlix
