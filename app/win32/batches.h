// Starting batches, each on a worker thread of its own, and the exit step that lets go of the
// path lists of those still running.
#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <string>

namespace vorlix {

class MainWindow;

class Batches {
 public:
  explicit Batches(MainWindow& main) : main_(main) {}
  Batches(const Batches&) = delete;
  Batches& operator=(const Batches&) = delete;

  // Opens or raises the progress window and starts a detached worker on the list.
  void start(std::string pathList);
  // A worker is about to return (kBatchEnded).
  void ended(LPARAM id);
  // The exit step: the texts held for running batches are released.
  void releaseAll();
  size_t running() const { return running_.size(); }

  struct Job;

 private:
  MainWindow& main_;
  // Only the user interface thread touches this; each worker holds its own reference.
  std::map<LPARAM, std::shared_ptr<Job>> running_;
  LPARAM nextId_ = 1;
};

}  // namespace vorlix
