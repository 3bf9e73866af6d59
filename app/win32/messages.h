// Requests that other threads send to the main window. Each is handled on the user interface
// thread, in the order sent; SendMessage makes the sender wait, so pointers in lParam stay valid.
#pragma once
#include <windows.h>

namespace vorlix {

enum : UINT {
  // lParam: const std::vector<HostRequest>*, carried out in order; wParam: the sending host's
  // RowBook*, which gets the list row of each AppendRow. Returns 0.
  kHostRequests = WM_APP + 1,
  kProgressCloseDue,  // posted to itself: wParam is the progress window's generation
  kBatchEnded,        // lParam: the batch's id; the worker is about to return
};

}  // namespace vorlix
