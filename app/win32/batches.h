// The running batches, each on a worker thread of its own, as the user interface thread sees
// them: their channels, and what their reports become on screen. Rows and cells go into the
// result list as they arrive; the list, the progress window and the status bar's first pane
// catch up on the tick, every kTickMs while a batch runs; a batch's end shows at once.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/batch_channel.h"
#include "app/batch_progress.h"
#include "app/result_rows.h"
#include "engine/batch.h"
#include "engine/file_path.h"

namespace vorlix {

class FileSystem;
class MainWindow;

class Batches {
 public:
  static constexpr UINT kTickMs = 100;
  // The list's new row count costs it a scroll bar update, the dearest paint of all, tens of
  // milliseconds under Wine: it catches up less often than the texts and bars, and less often
  // still once new rows fall below its view.
  static constexpr DWORD kListCatchUpMs = 250;
  static constexpr DWORD kListBelowViewMs = 1000;
  // A wake-up that comes sooner after the last look is left to the tick, unless the batch's end
  // or a failure waits: under Wine each look and each wake-up is a trip to the wine server,
  // which the worker's file calls wait for too.
  static constexpr DWORD kLeastBetweenLooksMs = 25;

  // What a batch's worker does, on its own thread, with its members: the real one fingerprints
  // the files; tests write their own.
  using Work = std::function<void(std::vector<BatchMember> members, BatchHost& host)>;
  static void fingerprintFiles(std::vector<BatchMember> members, BatchHost& host);
  // The same through another view of the files (tests hold a file there a while), and so many
  // files at once.
  static void fingerprintFilesIn(FileSystem& files, std::vector<BatchMember> members,
                                 BatchHost& host, std::size_t filesAtOnce = filesAtOnceHere());
  // Starts a detached thread running routine(parameter); false when there is none.
  using ThreadStarter = std::function<bool(LPTHREAD_START_ROUTINE routine, void* parameter)>;
  static bool startDetachedThread(LPTHREAD_START_ROUTINE routine, void* parameter);

  explicit Batches(MainWindow& main, Work work = &fingerprintFiles,
                   ThreadStarter startThread = &startDetachedThread)
      : main_(main), work_(std::move(work)), startThread_(std::move(startThread)) {}
  ~Batches();
  Batches(const Batches&) = delete;
  Batches& operator=(const Batches&) = delete;

  // Opens or raises the progress window and starts a detached worker that alone owns the list.
  // When the thread cannot be started, no batch runs: the progress window closes again unless
  // another batch runs, and a box says so.
  void start(std::vector<BatchMember> members);
  // Batches whose workers have not ended yet.
  size_t running() const { return running_.size(); }

  // kBatchReports: the batch of that number has reports waiting. A number that no running batch
  // has does nothing.
  void reportsWaiting(WPARAM id);
  // kBatchTick.
  void tick();

 private:
  struct Running {
    std::shared_ptr<BatchChannel> channel;
    ResultRows::Batch rows;
    bool failed = false;  // it ends at a file, whose failure the user is reading
  };
  // Takes what waits in a batch's channel into the rows; false when the batch has ended.
  bool take(Running& batch);
  void ended(WPARAM id, const Running& batch);
  // Another batch is still working through its list.
  bool othersWorking(WPARAM id) const;
  void showProgress();
  void catchUpList(bool now);
  void startTicking();

  MainWindow& main_;
  Work work_;
  ThreadStarter startThread_;
  std::map<WPARAM, Running> running_;
  WPARAM nextId_ = 1;
  std::optional<ShownProgress> toShow_;  // the latest progress of any batch, not yet shown
  bool ticking_ = false;
  DWORD lookedAt_ = 0;  // the last wake-up that was taken
};

}  // namespace vorlix
