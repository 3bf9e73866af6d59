#include "app/win32/batches.h"

#include <memory>

#include "app/texts.h"
#include "app/win32/main_window.h"
#include "app/win32/ui_host.h"
#include "base/win32/handle.h"
#include "base/win32/system_error.h"
#include "engine/batch.h"
#include "engine/builtin_provider.h"
#include "engine/win32/win32_file_system.h"
#include "export/texts.h"
#include "export/win32/info_box.h"

namespace vorlix {
namespace {

struct Job {
  std::vector<BatchMember> members;
  HWND main;
  std::shared_ptr<WorkerDesk> desk;
};

DWORD WINAPI workerMain(void* parameter) {
  const std::unique_ptr<Job> job(static_cast<Job*>(parameter));
  Win32FileSystem files;
  BuiltinProvider provider;
  UiBatchHost host(job->main, job->desk);
  fingerprintBatch(job->members, {files, provider, host, &systemLeadByte});
  host.end();
  return 0;
}

}  // namespace

bool Batches::startDetachedThread(LPTHREAD_START_ROUTINE routine, void* parameter) {
  // The platform's usual 2 MiB rather than the program's default, which is sized for the user
  // interface thread's drops. Nobody waits for the thread, so its handle goes at once.
  constexpr SIZE_T kWorkerStack = 2 * 1024 * 1024;
  const KernelHandle thread(CreateThread(nullptr, kWorkerStack, routine, parameter,
                                         STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
  return thread.valid();
}

void Batches::start(std::vector<BatchMember> members) {
  main_.progress().open();
  auto desk = main_.openDesk();
  auto job = std::make_unique<Job>(Job{std::move(members), main_.window(), desk});
  if (startThread_(&workerMain, job.get())) {
    job.release();  // the worker's now
    return;
  }
  const DWORD error = GetLastError();
  main_.closeDesk(*desk);
  if (main_.runningBatches() == 0) main_.progress().close();
  InfoBox().inform(kBatchNotStarted + systemReason(error), kPromptTitle);
}

size_t Batches::running() const { return main_.runningBatches(); }

}  // namespace vorlix
