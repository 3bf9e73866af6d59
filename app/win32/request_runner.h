// Carries out a worker's run of requests on the user interface thread, in order: rows and cells
// of the result list, the status bar's first pane, the progress window.
#pragma once
#include <windows.h>

#include <vector>

#include "app/queued_host.h"
#include "app/win32/paint_holder.h"

namespace vorlix {

class ProgressWindow;
class ResultList;
class StatusBar;

class RequestRunner {
 public:
  RequestRunner(HWND owner, ResultList& list, StatusBar& status, ProgressWindow& progress)
      : list_(list), status_(status), progress_(progress), paints_(owner, list, progress) {}

  // The rows the run appends go into the worker's book, ticket by ticket.
  void carryOut(const std::vector<HostRequest>& run, RowBook& rows);
  PaintHolder& paints() { return paints_; }

 private:
  ResultList& list_;
  StatusBar& status_;
  ProgressWindow& progress_;
  PaintHolder paints_;
  DWORD lastRunAt_ = 0;
};

}  // namespace vorlix
