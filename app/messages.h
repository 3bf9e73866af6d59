// Requests that other threads send to the main window. Each is handled on the user interface
// thread, in the order sent; SendMessage makes the sender wait, so pointers in lParam stay valid.
#pragma once
#include <windows.h>

namespace vorlix {

enum : UINT {
  kAppendRow = WM_APP + 1,  // returns the new row's index + 1 (0: no window to take it)
  kSetCell,                 // wParam: row; lParam: const CellUpdate*
  kSetStatus,               // lParam: const std::string* for pane 0
  kSetStep,                 // lParam: const std::string* for the progress window's label
  kSetBar,                  // wParam: ProgressBar; lParam: position (clamped to 0..100)
  kCloseProgress,           // asks the progress window to close
  kProgressCloseDue,        // posted to itself: wParam is the progress window's generation
  kBatchEnded,              // lParam: the batch's id; the worker is about to return
};

}  // namespace vorlix
