// Starting batches, each on a worker thread of its own.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "engine/file_path.h"

namespace vorlix {

class MainWindow;

class Batches {
 public:
  // Starts a detached thread running routine(parameter); false when there is none.
  using ThreadStarter = std::function<bool(LPTHREAD_START_ROUTINE routine, void* parameter)>;
  static bool startDetachedThread(LPTHREAD_START_ROUTINE routine, void* parameter);

  explicit Batches(MainWindow& main, ThreadStarter startThread = &startDetachedThread)
      : main_(main), startThread_(std::move(startThread)) {}

  // Opens or raises the progress window and starts a detached worker that alone owns the list.
  // When the thread cannot be started, no batch runs: the progress window closes again unless
  // another batch runs, and a box says so.
  void start(std::vector<BatchMember> members);
  // Batches whose workers have not ended yet.
  size_t running() const;

 private:
  MainWindow& main_;
  ThreadStarter startThread_;
};

}  // namespace vorlix
