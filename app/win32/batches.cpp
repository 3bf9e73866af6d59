#include "app/win32/batches.h"

#include <memory>

#include "app/texts.h"
#include "app/win32/main_window.h"
#include "app/win32/messages.h"
#include "base/text.h"
#include "base/win32/handle.h"
#include "base/win32/message_box.h"
#include "base/win32/system_error.h"
#include "base/win32/wide_text.h"
#include "engine/batch.h"
#include "engine/texts.h"
#include "engine/win32/win32_file_system.h"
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
  job->work(job->members, *job->channel);
  return 0;
}

}  // namespace

void Batches::fingerprintFiles(const std::vector<BatchMember>& members, BatchHost& host) {
  Win32FileSystem files;
  fingerprintFilesIn(files, members, host);
}

void Batches::fingerprintFilesIn(FileSystem& files, const std::vector<BatchMember>& given,
                                 BatchHost& host) {
  // The texts of members that came with their exact paths alone, made here rather than on the
  // user interface thread.
  std::vector<BatchMember> members = given;
  for (BatchMember& member : members)
    if (member.text.empty() && !member.path.empty()) member.text = ansiText(member.path.native());
  const SystemCodePage codePage;
  BatchServices services{files, host, &systemLeadByte};
  services.codePage = &codePage;
  fingerprintBatch(members, services);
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
  // Left waiting, the reports send no further wake-up; the tick takes them.
  const DWORD now = GetTickCount();
  if (now - lookedAt_ < kLeastBetweenLooksMs) return;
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
  catchUpList(false);
  if (running_.empty() && !main_.table().behind()) {
    KillTimer(main_.window(), kBatchTick);
    ticking_ = false;
  }
}

bool Batches::take(Running& batch) {
  BatchChannel::Taken taken = batch.channel->take();
  ResultList& list = main_.table();
  bool over = false;
  for (BatchReport& report : taken.reports) {
    if (watcher_) watcher_(report);
    switch (report.kind) {
      case BatchReport::Kind::Listed: {
        const int row = list.addRow();
        batch.rows.push_back(row);
        ListedFile& file = report.file;
        list.storeCell(row, ResultColumn::Name, std::move(file.name));
        list.storeCell(row, ResultColumn::Md5, kInWork);
        list.storeCell(row, ResultColumn::Size, std::move(file.size));
        list.storeCell(row, ResultColumn::Modified, std::move(file.modified));
        list.storeCell(row, ResultColumn::Path, std::move(file.path));
        list.storeExactPath(row, file.exact.native());
        break;
      }
      case BatchReport::Kind::Digest: {
        const int row = rowOf(batch, report.row);
        if (row < 0) break;
        const ResultColumn column = columnOf(report.digest);
        list.storeCell(row, column, upperAscii(std::move(report.text)));
        if (const auto verdict =
                main_.checks().digestKnown(row, report.digest, list.cellView(row, column)))
          judged(row, *verdict);
        break;
      }
      case BatchReport::Kind::ListedDigest: {
        const int row = rowOf(batch, report.row);
        if (row < 0) break;
        judged(row, main_.checks().listed(row, report.digest, std::move(report.text),
                                          list.cellView(row, columnOf(report.digest))));
        break;
      }
      case BatchReport::Kind::Unread: {
        const int row = rowOf(batch, report.row);
        if (row < 0) break;
        list.storeCell(row, ResultColumn::Md5,
                       report.unread == Unread::Missing      ? kNotFound
                       : report.unread == Unread::OpenFailed ? kOpenFailed
                                                             : kReadFailed);
        judged(row, main_.checks().unread(row));
        break;
      }
      case BatchReport::Kind::ListRead:
        main_.checks().malformed(report.malformed);
        main_.matches().setCheckText(main_.checks().text());
        break;
      case BatchReport::Kind::Failure:
        batch.failed = true;
        break;
      case BatchReport::Kind::Ended:
        over = true;
        break;
    }
  }
  if (taken.progress) toShow_ = std::move(taken.progress);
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
  catchUpList(true);
}

int Batches::rowOf(const Running& batch, int number) {
  return number >= 0 && static_cast<size_t>(number) < batch.rows.size()
             ? batch.rows[static_cast<size_t>(number)]
             : -1;
}

void Batches::judged(int row, CheckTally::Verdict verdict) {
  using Verdict = CheckTally::Verdict;
  main_.table().judge(row, verdict == Verdict::Matches ? ResultList::Judged::Matches
                           : verdict == Verdict::None  ? ResultList::Judged::No
                                                       : ResultList::Judged::Fails);
  main_.matches().setCheckText(main_.checks().text());
}

bool Batches::othersWorking(WPARAM id) const {
  for (const auto& [other, batch] : running_)
    if (other != id && !batch.failed) return true;
  return false;
}

void Batches::showProgress() {
  if (!toShow_) return;
  const Progress& now = *toShow_;
  const std::string text = (now.step == Step::Md5 ? kMd5Step : kSha1Step) + now.path;
  ProgressWindow& window = main_.progress();
  window.setBar(ProgressBar::Batch, now.batch);
  window.setBar(ProgressBar::File, now.file);
  window.setStep(text);
  main_.setPaneText(0, text);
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
