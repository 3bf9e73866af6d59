// The messages that the main window takes from the program's other threads and from itself, and
// its timers. No message
// carries a pointer or anything else that the window would trust: a message that another program
// sends, or that comes late, finds nothing to do and does nothing.
#pragma once
#include <windows.h>

namespace vorlix {

enum : UINT {
  // Sent by a worker (SendMessage, or SendNotifyMessage when it need not wait): its runs wait in
  // the mailbox of the batch whose number is wParam (see WorkerDesk). Handled on the user
  // interface thread, in the order sent.
  kWorkerMail = WM_APP + 1,
  // Posted by the progress window's close: wParam is the generation of the window to close.
  kProgressCloseDue,
};

// The main window's timers.
enum : UINT_PTR {
  kPaintTimer = 1,      // PaintHolder
  kClipboardTimer = 2,  // ClipboardMatches
};

}  // namespace vorlix
