#include "app/win32/request_runner.h"

#include "app/win32/result_list.h"
#include "app/win32/status_bar.h"
#include "windows/win32/progress_window.h"

namespace vorlix {

void RequestRunner::carryOut(const std::vector<HostRequest>& run, RowBook& rows) {
  const DWORD now = GetTickCount();
  // Runs that come less than a period apart are a stream.
  const bool streaming = now - lastRunAt_ < PaintHolder::kRepaintPeriodMs;
  lastRunAt_ = now;
  paints_.releaseIfDue();
  auto hold = [&](HWND control) {
    if (streaming) paints_.hold(control);
  };
  const std::vector<bool> needed = requestsToCarryOut(run);
  bool listTouched = false;
  bool batchEnds = false;
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (!needed[i]) continue;
    const HostRequest& r = run[i];
    switch (r.kind) {
      case HostRequest::Kind::AppendRow:
        rows.push_back(list_.addRow());
        listTouched = true;
        break;
      case HostRequest::Kind::SetCell:
        listTouched |=
            list_.storeCell(rowOfTicket(rows, r.row), static_cast<ResultColumn>(r.target), r.text);
        break;
      case HostRequest::Kind::SetStatus:
        hold(status_.window());
        status_.setPaneText(0, r.text);
        break;
      case HostRequest::Kind::SetStep:
        hold(progress_.stepLabel());
        progress_.setStep(r.text);
        break;
      case HostRequest::Kind::SetBar:
        hold(progress_.bar(static_cast<ProgressBar>(r.target)));
        progress_.setBar(static_cast<ProgressBar>(r.target), r.value);
        break;
      case HostRequest::Kind::CloseProgress:
        progress_.close();
        batchEnds = true;
        break;
    }
  }
  if (batchEnds) {
    // A batch's last rows and texts show as it ends, not a period later.
    paints_.releaseAll();
    if (list_.behind()) list_.catchUp();
    return;
  }
  if (!listTouched) return;
  if (streaming)
    paints_.holdList();
  else if (!paints_.listHeld())
    list_.catchUp();
}

}  // namespace vorlix
