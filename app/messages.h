// Requests that other threads send to the main window. Each is handled on the user interface
// thread, in the order sent; SendMessage makes the sender wait, so pointers in lParam stay valid.
#pragma once
#include <windows.h>

namespace vorlix {

enum : UINT {
  // lParam: const std::vector<HostRequest>*, carried out in order; returns the new row's
  // index + 1 when the run ends in AppendRow, else 0 (0 too when no window took it).
  kHostRequests = WM_APP + 1,
  kProgressCloseDue,        // posted to itself: wParam is the progress window's generation
  kBatchEnded,              // lParam: the batch's id; the worker is about to return
};

}  // namespace vorlix
