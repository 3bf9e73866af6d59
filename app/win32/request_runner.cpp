/*
 * Carries out on the window's thread what the batches' workers ask for. A posted batch number
 * leads mailArrived to that batch's desk, whose waiting runs go one by one through carryOut to the
 * table, the status bar and the progress window. All desks share one PaintHolder and one time of
 * the last run, so several slow batches together can count as one stream.
 */
#include "app/win32/request_runner.h"

#include "app/win32/result_list.h"
#include "app/win32/status_bar.h"
#include "windows/win32/progress_window.h"

namespace vorlix {

std::shared_ptr<WorkerDesk> RequestRunner::openDesk() {
  auto desk = std::make_shared<WorkerDesk>(nextId_++);
  desks_.emplace(desk->id, desk);
  return desk;
}

void RequestRunner::mailArrived(WPARAM id) {
  const auto found = desks_.find(id);
  if (found == desks_.end()) return;
  // This copy of the pointer keeps the desk alive when the erase below drops the map's own.
  const std::shared_ptr<WorkerDesk> desk = found->second;
  for (HostRun& run : desk->mailbox.takeAll()) {
    if (watcher_) watcher_(run);
    carryOut(run, *desk);
    if (!run.empty() && run.back().kind == HostRequest::Kind::BatchEnded) {
      desks_.erase(id);
      return;
    }
  }
}

bool RequestRunner::othersWorking(const WorkerDesk& desk) const {
  for (const auto& [id, other] : desks_)
    if (id != desk.id && !other->listDone) return true;
  return false;
}

void RequestRunner::carryOut(HostRun& run, WorkerDesk& desk) {
  const DWORD now = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps to zero. Runs at 1000 and 1200 are
  // 200 ms apart, below the 250 of kStreamGapMs, so the second one streams.
  const bool streaming = now - lastRunAt_ < PaintHolder::kStreamGapMs;
  lastRunAt_ = now;
  paints_.releaseIfDue();
  auto hold = [&](HWND control) {
    if (streaming) paints_.hold(control);
  };
  const std::vector<bool> needed = requestsToCarryOut(run);
  bool listTouched = false;
  bool listEnds = false;
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (!needed[i]) continue;
    HostRequest& r = run[i];
    switch (r.kind) {
      case HostRequest::Kind::AppendRow:
        // Rows of several batches mix in the one table, so each desk keeps its own mapping from
        // the worker's row tickets to table rows.
        enterRow(desk.rows, r.row, list_.addRow());
        listTouched = true;
        break;
      case HostRequest::Kind::SetCell:
        listTouched |= list_.storeCell(rowOfTicket(desk.rows, r.row),
                                       static_cast<ResultColumn>(r.target), std::move(r.text));
        break;
      case HostRequest::Kind::SetExactPath:
        list_.storeExactPath(rowOfTicket(desk.rows, r.row), std::move(r.path));
        break;
      case HostRequest::Kind::SetStatus:
      case HostRequest::Kind::SetStep:
      case HostRequest::Kind::SetStepAndStatus:
        if (desk.quiet) break;
        if (r.kind != HostRequest::Kind::SetStatus) {
          // The hold comes before the new text, which would otherwise paint at once.
          hold(progress_.stepLabel());
          progress_.setStep(r.text);
        }
        if (r.kind != HostRequest::Kind::SetStep) {
          hold(status_.window());
          status_.setPaneText(0, r.text);
        }
        break;
      case HostRequest::Kind::SetBar:
        if (desk.quiet) break;
        hold(progress_.bar(static_cast<ProgressBar>(r.target)));
        progress_.setBar(static_cast<ProgressBar>(r.target), r.value);
        break;
      case HostRequest::Kind::CloseProgress:
        // The progress window closes, and the end is told, only as the last running batch ends.
        desk.listDone = true;
        // While another batch still works on its list, this one turns quiet, and its later texts
        // and bar values no longer overwrite the other's.
        desk.quiet = othersWorking(desk);
        if (!desk.quiet) progress_.close();
        listEnds = true;
        break;
      case HostRequest::Kind::BatchEnded:
        break;
    }
  }
  if (listEnds) {
    // A batch's last rows and texts show as it ends, not a period later.
    paints_.releaseAll();
    // releaseAll reaches the list only if it was held, so changes of a run outside a stream are
    // shown here.
    if (list_.behind()) list_.catchUp();
    return;
  }
  if (!listTouched) return;
  // A run outside a stream shows at once, unless the list is still held from an earlier stream;
  // then the coming release shows both.
  if (streaming)
    paints_.holdList();
  else if (!paints_.listHeld())
    list_.catchUp();
}

}  // namespace vorlix
