#include "app/win32/batches.h"

#include "app/win32/main_window.h"
#include "app/win32/messages.h"
#include "app/win32/ui_host.h"
#include "base/win32/handle.h"
#include "engine/batch.h"
#include "engine/builtin_provider.h"
#include "engine/win32/win32_file_system.h"

namespace vorlix {

struct Batches::Job {
  std::string pathList;
  HWND main;
  LPARAM id;
};

namespace {

DWORD WINAPI workerMain(void* parameter) {
  std::unique_ptr<std::shared_ptr<Batches::Job>> handedOver(
      static_cast<std::shared_ptr<Batches::Job>*>(parameter));
  const std::shared_ptr<Batches::Job> job = *handedOver;
  handedOver.reset();
  {
    Win32FileSystem files;
    BuiltinProvider provider;
    UiBatchHost host(job->main);
    fingerprintBatch(job->pathList, {files, provider, host, &systemLeadByte});
  }
  SendMessageA(job->main, kBatchEnded, 0, job->id);
  return 0;
}

}  // namespace

void Batches::start(std::string pathList) {
  main_.progress().open();
  auto job = std::make_shared<Job>(Job{std::move(pathList), main_.window(), nextId_++});
  auto* handOver = new std::shared_ptr<Job>(job);
  // The default stack size; nobody waits for the thread, so its handle goes at once.
  const KernelHandle thread(CreateThread(nullptr, 0, &workerMain, handOver, 0, nullptr));
  if (!thread) {
    delete handOver;
    return;
  }
  running_.emplace(job->id, std::move(job));
}

void Batches::ended(LPARAM id) { running_.erase(id); }

void Batches::releaseAll() { running_.clear(); }

}  // namespace vorlix
