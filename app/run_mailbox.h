// Where a worker leaves its run of requests for the user interface thread. The run is handed
// over whole through one atomic pointer, so a message that asks the user interface thread to
// look here carries nothing but a batch's number, and a look at the wrong moment, or prompted by
// another program, finds a whole run or nothing.
#pragma once
#include <atomic>
#include <memory>

#include "app/queued_host.h"

namespace vorlix {

class RunMailbox {
 public:
  RunMailbox() = default;
  ~RunMailbox() { delete slot_.exchange(nullptr); }
  RunMailbox(const RunMailbox&) = delete;
  RunMailbox& operator=(const RunMailbox&) = delete;

  // The worker leaves a run (one at a time: it takes back what is left before the next).
  void put(HostRun run) {
    delete slot_.exchange(new HostRun(std::move(run)), std::memory_order_acq_rel);
  }
  // The run left here, or nothing.
  std::unique_ptr<HostRun> take() {
    return std::unique_ptr<HostRun>(slot_.exchange(nullptr, std::memory_order_acq_rel));
  }

 private:
  std::atomic<HostRun*> slot_{nullptr};
};

}  // namespace vorlix
