#include "app/run_mailbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vorlix {
namespace {

HostRun runOf(int size, int first = 0) {
  HostRun run;
  for (int i = 0; i < size; ++i) run.push_back({HostRequest::Kind::SetCell, first + i, 0, 0, "x"});
  return run;
}

TEST(RunMailbox, WholeRunsOldestFirst) {
  RunMailbox box;
  EXPECT_TRUE(box.takeAll().empty());
  box.put(runOf(3));
  box.put(runOf(1, 3));
  EXPECT_EQ(box.waiting(), 2u);
  const auto runs = box.takeAll();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].size(), 3u);
  EXPECT_EQ(runs[1].front().row, 3);
  EXPECT_EQ(box.waiting(), 0u);
  EXPECT_TRUE(box.takeAll().empty()) << "taken once only";
  box.put(runOf(1));  // left behind: the destructor lets go of it
}

// A worker leaves runs while the other side takes them at any moment, as a stray message would
// make it: every run arrives once, whole and in order. (Run under AddressSanitizer in tools/test.)
TEST(RunMailbox, TakenAtAnyMomentEveryRunArrivesOnceWholeAndInOrder) {
  RunMailbox box;
  constexpr int kRuns = 20000;
  std::atomic<bool> done{false};
  int next = 0, whole = 0;
  std::thread taker([&] {
    while (!done.load() || next < kRuns) {
      for (const HostRun& run : box.takeAll()) {
        whole += run.front().row == next && static_cast<int>(run.size()) == 1 + next % 5;
        ++next;
      }
    }
  });
  for (int i = 0; i < kRuns; ++i) {
    HostRun run = runOf(1 + i % 5);
    run.front().row = i;
    box.put(std::move(run));
  }
  done = true;
  taker.join();
  EXPECT_EQ(next, kRuns);
  EXPECT_EQ(whole, kRuns);
  EXPECT_EQ(box.waiting(), 0u);
}

}  // namespace
}  // namespace vorlix
