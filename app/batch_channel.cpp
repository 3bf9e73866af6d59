#include "app/batch_channel.h"

#include <utility>

#include "app/batch_progress.h"

namespace vorlix {

void BatchChannel::report(BatchReport report) {
  if (auto* progress = std::get_if<Progress>(&report)) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (movesFileBar(*progress)) {
      barMoved_.reset();
    } else if (latest_ && movesFileBar(*latest_)) {
      barMoved_ = std::move(latest_);
    }
    latest_ = std::move(*progress);
    return;
  }
  std::optional<std::string> failure;
  if (const auto* told = std::get_if<Failure>(&report)) failure = told->text;
  const bool end = failure || std::holds_alternative<Ended>(report);
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(report));
  }
  if (end) endWaits_.store(true);
  // The end wakes the thread even when a wake-up is out already: that one may have been left to
  // the tick.
  if (!wakeUpSent_.exchange(true) || end) wakeUp_();
  if (failure) showFailure_(*failure);
}

BatchChannel::Taken BatchChannel::take() {
  // Cleared before the look: a report put after it sends a wake-up of its own, at worst one that
  // finds nothing new.
  wakeUpSent_.store(false);
  endWaits_.store(false);
  Taken taken;
  const std::lock_guard<std::mutex> lock(mutex_);
  taken.reports.swap(queue_);
  taken.barMoved.swap(barMoved_);
  taken.progress.swap(latest_);
  return taken;
}

}  // namespace vorlix
