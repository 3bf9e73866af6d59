// The rows whose MD5 or SHA-1 is a digest on the clipboard: read whenever the clipboard's text
// changes (and once at the start), marked in the list as their digests arrive, and counted in
// the status bar's second pane.
#pragma once
#include <windows.h>

#include <string>

#include "app/clipboard_digests.h"

namespace vorlix {

class ResultList;
class StatusBar;

class ClipboardMatches {
 public:
  ClipboardMatches(ResultList& list, StatusBar& status) : list_(list), status_(status) {}
  ~ClipboardMatches();
  ClipboardMatches(const ClipboardMatches&) = delete;
  ClipboardMatches& operator=(const ClipboardMatches&) = delete;

  // Listens to the clipboard for window, whose WM_CLIPBOARDUPDATE goes to clipboardChanged(),
  // and reads it now.
  void listen(HWND window);
  void clipboardChanged();
  // A row's Md5 or Sha1 cell has changed.
  void rowChanged(int row);

 private:
  void markAll();
  void showCount();

  ResultList& list_;
  StatusBar& status_;
  HWND window_ = nullptr;
  DigestSet digests_;
  size_t matching_ = 0;  // rows marked
  std::string shown_;    // the pane's text as last set
};

}  // namespace vorlix
