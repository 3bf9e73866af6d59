// The messages that the main window takes from the program's other threads and from itself, and
// its timers. No message carries a pointer or anything else that the window would trust: a
// message that another program sends, or that comes late, finds nothing to do and does nothing.
#pragma once
#include <windows.h>

namespace vorlix {

enum : UINT {
  // Posted by a batch's worker while its reports wait: wParam is the batch's number (see
  // Batches and BatchChannel).
  kBatchReports = WM_APP + 1,
  // Posted by the progress window's close: wParam is the generation of the window to close.
  kProgressCloseDue,
};

// The main window's timers.
enum : UINT_PTR {
  kBatchTick = 1,       // Batches
  kClipboardTimer = 2,  // ClipboardMatches
};

}  // namespace vorlix
