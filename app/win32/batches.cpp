#include "app/win32/batches.h"

#include <memory>

#include "app/batch_progress.h"
#include "app/texts.h"
#include "app/win32/main_window.h"
#include "app/win32/messages.h"
#include "base/win32/handle.h"
#include "base/win32/message_box.h"
#include "base/win32/system_error.h"
#include "base/win32/wide_text.h"
#include "engine/batch.h"
#include "engine/win32/win32_file_system.h"
#include "engine/win32/win32_volume_system.h"
#include "export/texts.h"
#include "export/win32/info_box.h"

namespace vorlix {
namespace {

struct Job {
  std::vector<BatchMember> members;
  std::shared_ptr<BatchChannel> channel;  // the worker's own share
  Batches::Work work;
};

DWORD WINAPI workerMain(void* parameter) {
  const std::unique_ptr<Job> job(static_cast<Job*>(parameter));
  job->work(std::move(job->members), *job->channel);
  return 0;
}

}  // namespace

void Batches::fingerprintFiles(std::vector<BatchMember> members, BatchHost& host) {
  Win32FileSystem files;
  fingerprintFilesIn(files, std::move(members), host);
}

void Batches::fingerprintFilesIn(FileSystem& files, std::vector<BatchMember> members,
                                 BatchHost& host, std::size_t filesAtOnce) {
  const SystemCodePage codePage;
  Win32VolumeSystem volumes;
  BatchServices services{files, host, &codePage};
  services.volumes = &volumes;
  services.filesAtOnce = filesAtOnce;
  fingerprintBatch(std::move(members), services);
}

bool Batches::startDetachedThread(LPTHREAD_START_ROUTINE routine, void* parameter) {
  // The platform's usual 2 MiB rather than the program's default, which is sized for the user
  // interface thread's drops. Nobody waits for the thread, so its handle goes at once.
  constexpr SIZE_T kWorkerStack = 2 * 1024 * 1024;
  const KernelHandle thread(CreateThread(nullptr, kWorkerStack, routine, parameter,
                                         STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
  return thread.valid();
}

Batches::~Batches() {
  if (ticking_) KillTimer(main_.window(), kBatchTick);
}

void Batches::start(std::vector<BatchMember> members) {
  const WPARAM id = nextId_++;
  HWND window = main_.window();
  // The wake-up names the batch by number alone; the box belongs to no window and blocks its
  // worker only.
  auto channel = std::make_shared<BatchChannel>(
      [window, id] { PostMessageA(window, kBatchReports, id, 0); },
      [](const std::string& text) {
        showMessageBox(nullptr, text.c_str(), kWorkerBoxTitle, MB_OK);
      });
  running_[id].channel = channel;
  auto job = std::make_unique<Job>(Job{std::move(members), std::move(channel), work_});
  // The worker starts first and reads while the progress window is made; what it reports is
  // taken only once this returns.
  const bool started = startThread_(&workerMain, job.get());
  const DWORD error = GetLastError();
  main_.progress().open();
  if (started) {
    job.release();  // the worker's now
    startTicking();
    return;
  }
  running_.erase(id);
  if (running_.empty()) main_.progress().close();
  InfoBox().inform(kBatchNotStarted + systemReason(error), kPromptTitle);
}

void Batches::reportsWaiting(WPARAM id) {
  const auto found = running_.find(id);
  if (found == running_.end()) return;
  // Left waiting, the reports send no further wake-up; the tick takes them. The end and a
  // failure show at once.
  const DWORD now = GetTickCount();
  if (now - lookedAt_ < kLeastBetweenLooksMs && !found->second.channel->endWaits()) return;
  lookedAt_ = now;
  if (!take(found->second)) {
    ended(id, found->second);
    running_.erase(id);
  }
}

void Batches::tick() {
  for (auto at = running_.begin(); at != running_.end();) {
    if (take(at->second)) {
      ++at;
      continue;
    }
    ended(at->first, at->second);
    at = running_.erase(at);
  }
  showProgress();
  main_.showTallies();
  catchUpList(false);
  if (running_.empty() && !main_.table().behind()) {
    KillTimer(main_.window(), kBatchTick);
    ticking_ = false;
  }
}

bool Batches::take(Running& batch) {
  BatchChannel::Taken taken = batch.channel->take();
  ChangedRows changed;
  bool over = false, failedNow = false;
  for (const BatchReport& report : taken.reports) {
    if (std::holds_alternative<Ended>(report)) {
      over = true;
    } else if (std::holds_alternative<Failure>(report)) {
      batch.failed = failedNow = true;
    } else {
      changed.add(main_.rows().apply(batch.rows, report));
    }
  }
  main_.table().changed(changed);
  if (taken.progress) {
    ShownProgress shown = shownProgress(*taken.progress);
    if (!shown.file && taken.barMoved) shown.file = shownProgress(*taken.barMoved).file;
    // A step that leaves the lower bar alone leaves it where a take before, not shown yet, put it.
    if (!shown.file && toShow_) shown.file = toShow_->file;
    toShow_ = std::move(shown);
  }
  if (failedNow && !over) {
    // Its rows and texts show while its failure's box is up, as they would at its end.
    showProgress();
    catchUpList(true);
  }
  return !over;
}

void Batches::ended(WPARAM id, const Running& batch) {
  // The progress window closes, and the end is told, as soon as no batch works through its list
  // any more. A batch that ended at a file leaves them as they were.
  if (!batch.failed && !othersWorking(id)) {
    toShow_.reset();
    main_.progress().close();
    main_.setPaneText(0, kBatchDone);
  } else {
    // Its last texts stay, as the user last saw them, and no tick may be left to show them.
    showProgress();
  }
  // A batch's last rows and texts show as it ends, not a tick later.
  main_.showTallies();
  catchUpList(true);
}

bool Batches::othersWorking(WPARAM id) const {
  for (const auto& [other, batch] : running_)
    if (other != id && !batch.failed) return true;
  return false;
}

void Batches::showProgress() {
  if (!toShow_) return;
  const ShownProgress& shown = *toShow_;
  ProgressWindow& window = main_.progress();
  window.setBar(ProgressBar::Batch, shown.batch);
  if (shown.file) window.setBar(ProgressBar::File, *shown.file);
  window.setStep(shown.step);
  main_.setPaneText(0, shown.step);
  toShow_.reset();
}

void Batches::catchUpList(bool now) {
  ResultList& list = main_.table();
  if (!list.behind()) return;
  const DWORD period = list.newRowsShow() ? kListCatchUpMs : kListBelowViewMs;
  if (now || !list.rowsBehind() || GetTickCount() - list.caughtUpAt() >= period)
    list.catchUp();
  else
    list.repaintChanged();
}

void Batches::startTicking() {
  if (ticking_) return;
  ticking_ = SetTimer(main_.window(), kBatchTick, kTickMs, nullptr) != 0;
}

}  // namespace vorlix
