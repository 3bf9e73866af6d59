// The batch worker's host: its requests are held in runs (QueuedHost), left in its desk's mailbox
// and carried out by the main window on the user interface thread in order. A main window that is
// gone takes nothing.
#pragma once
#include <windows.h>

#include <memory>

#include "app/queued_host.h"
#include "app/win32/worker_desk.h"

namespace vorlix {

class MainWindowCarrier : public RequestCarrier {
 public:
  MainWindowCarrier(HWND mainWindow, std::shared_ptr<WorkerDesk> desk)
      : main_(mainWindow), desk_(std::move(desk)) {}
  // Runs left and not yet carried out, at most, before the worker waits for the window.
  static constexpr size_t kMostAhead = 4;
  void carry(HostRun run, bool wait) override;
  // A plain box titled "信息：" with OK only, no icon and no owner: it blocks this worker only.
  void showWorkerMessage(const std::string& text) override;

 private:
  HWND main_;
  std::shared_ptr<WorkerDesk> desk_;  // the worker's own share: the window may let go of it
};

struct CarrierOfHost {
  MainWindowCarrier carrier;
};

// The carrier is a base that comes first, so it is there for the whole life of the queue.
class UiBatchHost : private CarrierOfHost, public QueuedHost {
 public:
  // The worker never holds the bar's own handle: the progress window may be gone or made anew.
  static constexpr WindowRef kFileBarRef = 1;

  UiBatchHost(HWND mainWindow, std::shared_ptr<WorkerDesk> desk)
      : CarrierOfHost{MainWindowCarrier(mainWindow, std::move(desk))},
        QueuedHost(carrier, kFileBarRef, &tickMilliseconds) {}
  // The system's tick count: read at every request, and a hundred times cheaper than a
  // high-resolution clock under Wine; its resolution is well below the hold.
  static int64_t tickMilliseconds() { return static_cast<int64_t>(GetTickCount64()); }
};

}  // namespace vorlix
