// Where a worker leaves its runs of requests for the user interface thread. Runs are handed over
// whole through one atomic pointer, so a message that asks the user interface thread to look here
// carries nothing but a batch's number, and a look at any moment, or prompted by another program,
// finds whole runs in the order they were left, or nothing.
#pragma once
#include <atomic>
#include <cstddef>
#include <vector>

#include "app/queued_host.h"

namespace vorlix {

class RunMailbox {
 public:
  RunMailbox() = default;
  ~RunMailbox() { takeAll(); }
  RunMailbox(const RunMailbox&) = delete;
  RunMailbox& operator=(const RunMailbox&) = delete;

  // The worker leaves a run.
  void put(HostRun run) {
    auto* node = new Node{std::move(run), nullptr};
    node->next = last_.load(std::memory_order_relaxed);
    while (!last_.compare_exchange_weak(node->next, node, std::memory_order_release,
                                        std::memory_order_relaxed)) {
    }
    waiting_.fetch_add(1, std::memory_order_relaxed);
  }
  // Every run left here, oldest first.
  std::vector<HostRun> takeAll() {
    Node* node = last_.exchange(nullptr, std::memory_order_acquire);
    std::vector<HostRun> runs;
    while (node) {
      runs.push_back(std::move(node->run));
      Node* older = node->next;
      delete node;
      node = older;
    }
    waiting_.fetch_sub(runs.size(), std::memory_order_relaxed);
    return {std::make_move_iterator(runs.rbegin()), std::make_move_iterator(runs.rend())};
  }
  // Runs left and not yet taken.
  size_t waiting() const { return waiting_.load(std::memory_order_relaxed); }

 private:
  struct Node {
    HostRun run;
    Node* next;
  };
  std::atomic<Node*> last_{nullptr};  // the newest run; each points to the one before
  std::atomic<size_t> waiting_{0};
};

}  // namespace vorlix
