// What the user interface thread keeps of a running batch: where its worker leaves its runs, and
// the list rows it made.
#pragma once
#include <windows.h>

#include "app/queued_host.h"
#include "app/run_mailbox.h"

namespace vorlix {

struct WorkerDesk {
  explicit WorkerDesk(WPARAM number) : id(number) {}
  const WPARAM id;     // the batch's number in kWorkerMail
  RunMailbox mailbox;  // the worker and the user interface thread
  // The rest only on the user interface thread.
  RowBook rows;
  bool listDone = false;  // the worker has come to the end of its list
  // It did so while other batches still work on theirs: the progress window and the status
  // pane are theirs.
  bool quiet = false;
};

}  // namespace vorlix
