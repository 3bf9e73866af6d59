#include "engine/queued_host.h"

#include <chrono>
#include <utility>

namespace vorlix {

QueuedHost::QueuedHost(RequestCarrier& carrier, WindowRef fileBar, Clock clock)
    : carrier_(carrier), fileBar_(fileBar), clock_(std::move(clock)) {}

QueuedHost::~QueuedHost() { flush(); }

int64_t QueuedHost::steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int QueuedHost::appendRow() {
  held_.push_back({HostRequest::Kind::AppendRow, 0, 0, 0, {}});
  return flush();
}

void QueuedHost::setCell(int row, ResultColumn column, const std::string& text) {
  hold({HostRequest::Kind::SetCell, row, static_cast<int>(column), 0, text});
}

void QueuedHost::setStatus(const std::string& text) {
  hold({HostRequest::Kind::SetStatus, 0, 0, 0, text});
}

void QueuedHost::setStep(const std::string& text) {
  hold({HostRequest::Kind::SetStep, 0, 0, 0, text});
}

void QueuedHost::setBar(ProgressBar bar, int position) {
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
  if (now - oldestAt_ >= kMostHoldMs) flush();
}

int QueuedHost::flush() {
  if (held_.empty()) return -1;
  const int result = carrier_.carry(held_);
  held_.clear();
  return result;
}

}  // namespace vorlix
