#include "app/queued_host.h"

#include <chrono>
#include <utility>

namespace vorlix {

int rowOfTicket(const RowBook& rows, int ticket) {
  if (ticket < 0 || static_cast<std::size_t>(ticket) >= rows.size()) return -1;
  return rows[static_cast<std::size_t>(ticket)];
}

void enterRow(RowBook& rows, int ticket, int row) {
  if (ticket < 0) return;
  // Tickets of a lost run stay unknown, so later tickets still find their own rows.
  if (rows.size() <= static_cast<std::size_t>(ticket))
    rows.resize(static_cast<std::size_t>(ticket) + 1, -1);
  rows[static_cast<std::size_t>(ticket)] = row;
}

std::vector<bool> requestsToCarryOut(const std::vector<HostRequest>& run) {
  using Kind = HostRequest::Kind;
  std::vector<bool> carry(run.size(), true);
  // Walking back from the end: the first of each control met is its last in the run. A close
  // of the progress window ends what its step and bars were given before it.
  bool status = false, step = false, batchBar = false, fileBar = false;
  for (std::size_t i = run.size(); i-- > 0;) {
    const HostRequest& r = run[i];
    bool* later = nullptr;
    switch (r.kind) {
      case Kind::SetStepAndStatus:
        if (step && status) carry[i] = false;
        step = status = true;
        break;
      case Kind::SetStatus:
        later = &status;
        break;
      case Kind::SetStep:
        later = &step;
        break;
      case Kind::SetBar:
        later = static_cast<ProgressBar>(r.target) == ProgressBar::Batch ? &batchBar : &fileBar;
        break;
      case Kind::CloseProgress:
        step = batchBar = fileBar = false;
        break;
      case Kind::AppendRow:
      case Kind::SetCell:
      case Kind::SetExactPath:
      case Kind::BatchEnded:
        break;
    }
    if (!later) continue;
    if (*later) carry[i] = false;
    *later = true;
  }
  return carry;
}

QueuedHost::QueuedHost(RequestCarrier& carrier, WindowRef fileBar, Clock clock)
    : carrier_(carrier), fileBar_(fileBar), clock_(std::move(clock)) {}

QueuedHost::~QueuedHost() { flush(); }

int64_t QueuedHost::steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int QueuedHost::appendRow() {
  const int ticket = tickets_++;
  hold({HostRequest::Kind::AppendRow, ticket, 0, 0, {}});
  return ticket;
}

void QueuedHost::setCell(int row, ResultColumn column, std::string text) {
  hold({HostRequest::Kind::SetCell, row, static_cast<int>(column), 0, std::move(text)});
}

void QueuedHost::setExactPath(int row, const FilePath& path) {
  hold({HostRequest::Kind::SetExactPath, row, 0, 0, {}, path.native()});
}

void QueuedHost::setStatus(std::string text) {
  if (!held_.empty() && held_.back().kind == HostRequest::Kind::SetStep &&
      held_.back().text == text) {
    held_.back().kind = HostRequest::Kind::SetStepAndStatus;
    goOverIfDue();
    return;
  }
  hold({HostRequest::Kind::SetStatus, 0, 0, 0, std::move(text)});
}

void QueuedHost::setStep(std::string text) {
  hold({HostRequest::Kind::SetStep, 0, 0, 0, std::move(text)});
}

void QueuedHost::setBar(ProgressBar bar, int position) {
  std::optional<int>& at = barAt_[bar == ProgressBar::Batch ? 0 : 1];
  if (at == position) {
    goOverIfDue();
    return;
  }
  at = position;
  hold({HostRequest::Kind::SetBar, 0, static_cast<int>(bar), position, {}});
}

void QueuedHost::setPosition(WindowRef window, int percent) {
  if (window == fileBar_) setBar(ProgressBar::File, percent);
}

void QueuedHost::closeProgress() {
  held_.push_back({HostRequest::Kind::CloseProgress, 0, 0, 0, {}});
  flush();
}

void QueuedHost::showWorkerMessage(const std::string& text) {
  // What the worker asked for before the box is shown before it.
  flush();
  carrier_.showWorkerMessage(text);
}

void QueuedHost::hold(HostRequest request) {
  const int64_t now = clock_();
  if (held_.empty()) oldestAt_ = now;
  held_.push_back(std::move(request));
  if (now - oldestAt_ >= kMostHoldMs) carry(false);
}

void QueuedHost::goOverIfDue() {
  if (!held_.empty() && clock_() - oldestAt_ >= kMostHoldMs) carry(false);
}

void QueuedHost::flush() { carry(true); }

void QueuedHost::carry(bool wait) {
  // A wait with nothing held still waits for the runs that went over without one.
  if (held_.empty() && !(wait && unwaited_)) return;
  HostRun run;
  run.swap(held_);
  held_.reserve(run.size());  // the next run is likely as long
  carrier_.carry(std::move(run), wait);
  unwaited_ = !wait;
}

void QueuedHost::end() {
  held_.push_back({HostRequest::Kind::BatchEnded, 0, 0, 0, {}});
  flush();
}

}  // namespace vorlix
