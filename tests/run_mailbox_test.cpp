#include "app/run_mailbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vorlix {
namespace {

HostRun runOf(int size) {
  HostRun run;
  for (int i = 0; i < size; ++i) run.push_back({HostRequest::Kind::SetCell, i, 0, 0, "x"});
  return run;
}

TEST(RunMailbox, AWholeRunOrNothing) {
  RunMailbox box;
  EXPECT_EQ(box.take(), nullptr);
  box.put(runOf(3));
  const auto run = box.take();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->size(), 3u);
  EXPECT_EQ(box.take(), nullptr) << "taken once only";
  box.put(runOf(1));  // left behind: the destructor lets go of it
}

// A worker leaves runs while the other side looks at any moment, as a stray message would make
// it: every run arrives once and whole. (Run under AddressSanitizer in tools/test.)
TEST(RunMailbox, LooksAtAnyMomentFindEachRunOnceAndWhole) {
  RunMailbox box;
  constexpr int kRuns = 20000;
  std::atomic<bool> done{false};
  long long received = 0;
  int whole = 0;
  std::thread looker([&] {
    while (!done.load() || received < kRuns) {
      if (const auto run = box.take()) {
        received += 1;
        whole += static_cast<int>(run->size()) == 1 + (run->front().row % 5);
      }
    }
  });
  for (int i = 0; i < kRuns; ++i) {
    HostRun run = runOf(1 + i % 5);
    run.front().row = i;
    box.put(std::move(run));
    while (true) {  // as the worker waits for its message to be handled
      const auto back = box.take();
      if (!back) break;
      box.put(std::move(*back));
    }
  }
  done = true;
  looker.join();
  EXPECT_EQ(received, kRuns);
  EXPECT_EQ(whole, kRuns);
}

}  // namespace
}  // namespace vorlix
