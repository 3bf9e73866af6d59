// The user interface thread's side of the running batches: each batch's desk, and the carrying
// out of its worker's runs, in order: rows and cells of the result list, the status bar's first
// pane, the progress window.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <memory>

#include "app/queued_host.h"
#include "app/win32/paint_holder.h"
#include "app/win32/worker_desk.h"

namespace vorlix {

class ProgressWindow;
class ResultList;
class StatusBar;

class RequestRunner {
 public:
  RequestRunner(HWND owner, ResultList& list, StatusBar& status, ProgressWindow& progress)
      : list_(list), status_(status), progress_(progress), paints_(owner, list, progress) {}

  // The desk of a new batch; its worker's mail is taken from now on until its run that ends it.
  std::shared_ptr<WorkerDesk> openDesk();
  // A batch whose worker did not start.
  void closeDesk(const WorkerDesk& desk) { desks_.erase(desk.id); }
  size_t running() const { return desks_.size(); }

  // kWorkerMail: the runs waiting in the desk of batch id, in order. A number that no running
  // batch has, or an empty mailbox, does nothing.
  void mailArrived(WPARAM id);
  PaintHolder& paints() { return paints_; }
  // Sees every run before it is carried out (the tests look at the requests themselves).
  using RunWatcher = std::function<void(const HostRun& run)>;
  void watch(RunWatcher watcher) { watcher_ = std::move(watcher); }

 private:
  // Takes the run's texts into the table.
  void carryOut(HostRun& run, WorkerDesk& desk);
  // Another batch has not yet come to the end of its list.
  bool othersWorking(const WorkerDesk& desk) const;

  ResultList& list_;
  StatusBar& status_;
  ProgressWindow& progress_;
  PaintHolder paints_;
  RunWatcher watcher_;
  std::map<WPARAM, std::shared_ptr<WorkerDesk>> desks_;
  WPARAM nextId_ = 1;
  DWORD lastRunAt_ = 0;
};

}  // namespace vorlix
