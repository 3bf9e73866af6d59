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

struct BatchReport {
  enum class Kind { Listed, Digest, ListedDigest, Unread, ListRead, Failure, Ended };
  Kind kind = Kind::Ended;
  int row = 0;  // but Failure and Ended: the row's number in this batch, counted from 0
  DigestKind digest = DigestKind::Md5;  // Digest, ListedDigest
  ListedFile file;                      // Listed
  std::string text;                 // Digest, ListedDigest: the hex; Failure: what the user is told
  Unread unread = Unread::Missing;  // Unread
  std::size_t malformed = 0;        // ListRead
};

class BatchChannel : public BatchHost {
 public:
  // Both are called on the worker's thread: wakeUp asks the user interface thread to take what
  // waits, without waiting; showFailure shows the text and returns once the user has seen it.
  using WakeUp = std::function<void()>;
  using ShowFailure = std::function<void(const std::string& text)>;

  BatchChannel(WakeUp wakeUp, ShowFailure showFailure)
      : wakeUp_(std::move(wakeUp)), showFailure_(std::move(showFailure)) {}

  // The worker's side.
  int fileListed(ListedFile file) override;
  void digestReady(int row, DigestKind kind, std::string hex) override;
  void digestListed(int row, DigestKind kind, std::string hex) override;
  void fileUnread(int row, Unread why) override;
  void listRead(int row, std::size_t malformed) override;
  void progress(const Progress& now) override;
  // Reported first, so that the batch no longer counts as working while the user reads it.
  void failure(std::string text) override;
  void ended() override;

  // The user interface thread's side: every report since the last take, in order, and the
  // progress when it changed since. A report put after this wakes the thread again.
  struct Taken {
    std::vector<BatchReport> reports;
    std::optional<Progress> progress;
  };
  Taken take();

 private:
  void put(BatchReport report);
  // A digest the file has, or the one a list gives for it.
  void putDigest(BatchReport::Kind what, int row, DigestKind kind, std::string hex);

  WakeUp wakeUp_;
  ShowFailure showFailure_;
  std::mutex mutex_;  // the queue and the slot
  std::vector<BatchReport> queue_;
  std::optional<Progress> latest_;
  std::atomic<bool> wakeUpSent_{false};
  int rows_ = 0;  // the worker's alone
};

}  // namespace vorlix
