// The way from one batch's worker to the user interface thread, in one place. The worker's
// reports wait in a queue, its latest progress in a slot of its own; while the queue is not
// empty, one wake-up has gone out, and the user interface thread takes everything on it (and at
// least every tick while the batch runs). Nothing the wake-up carries is trusted: it only says
// "look", and a look finds whole reports in the worker's order, or nothing.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/batch_host.h"

namespace vorlix {

class BatchChannel : public BatchHost {
 public:
  // Both are called on the worker's thread: wakeUp asks the user interface thread to take what
  // waits, without waiting; showFailure shows the text and returns once the user has seen it.
  using WakeUp = std::function<void()>;
  using ShowFailure = std::function<void(const std::string& text)>;

  BatchChannel(WakeUp wakeUp, ShowFailure showFailure)
      : wakeUp_(std::move(wakeUp)), showFailure_(std::move(showFailure)) {}

  // The worker's side. Progress goes to the slot, where the latest wins, without a wake-up; one
  // that leaves the file bar where it was keeps the last one that moved it beside it, so that the
  // bar still ends where that one left it. A failure is queued before it is shown, so that the
  // batch no longer counts as working while the user reads it.
  void report(BatchReport report) override;

  // The user interface thread's side: every report since the last take, in order, and the
  // progress when it changed since, after the last one that moved the file bar when that came
  // between. A report put after this wakes the thread again.
  struct Taken {
    std::vector<BatchReport> reports;
    std::optional<Progress> barMoved;
    std::optional<Progress> progress;
  };
  Taken take();
  // Whether the end or a failure waits: the user is shown those at once, however soon after the
  // last look the wake-up comes.
  bool endWaits() const { return endWaits_.load(); }

 private:
  WakeUp wakeUp_;
  ShowFailure showFailure_;
  std::mutex mutex_;  // the queue and the slot
  std::vector<BatchReport> queue_;
  std::optional<Progress> barMoved_;
  std::optional<Progress> latest_;
  std::atomic<bool> wakeUpSent_{false};
  std::atomic<bool> endWaits_{false};
};

}  // namespace vorlix
