/*
 * Tests the channel that carries a batch's reports from a worker to the thread that shows them.
 * The worker's calls queue reports and call the first callback to wake the taker, which collects
 * what waits with take(); progress is kept apart, as a latest value that wakes nobody. A failure's
 * text goes to the second callback. The first three tests run on one thread to fix the exact order
 * and number of wake-ups, the last with a real worker.
 */
#include "app/batch_channel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vorlix {
namespace {

using Kind = BatchReport::Kind;

ListedFile fileNamed(const std::string& name) {
  return {name, "1", "2012-3-5 9:7:3", "C:\\" + name, {}};
}

std::vector<Kind> kindsOf(const std::vector<BatchReport>& reports) {
  std::vector<Kind> kinds;
  for (const BatchReport& report : reports) kinds.push_back(report.kind);
  return kinds;
}

TEST(BatchChannel, OneWakeUpWhileReportsWaitAndTheyComeOutInOrder) {
  int wakeUps = 0;
  BatchChannel channel([&] { ++wakeUps; }, [](const std::string&) {});
  // fileListed hands back the row number, counted from 0, which the worker then passes to
  // digestReady.
  EXPECT_EQ(channel.fileListed(fileNamed("a")), 0);
  channel.digestReady(0, DigestKind::Md5, "m");
  EXPECT_EQ(channel.fileListed(fileNamed("b")), 1);
  channel.digestReady(1, DigestKind::Sha256, "s");
  EXPECT_EQ(wakeUps, 1) << "one wake-up for all that waits";

  BatchChannel::Taken taken = channel.take();
  ASSERT_EQ(kindsOf(taken.reports),
            (std::vector<Kind>{Kind::Listed, Kind::Digest, Kind::Listed, Kind::Digest}));
  EXPECT_EQ(taken.reports[0].file.name, "a");
  EXPECT_EQ(taken.reports[2].row, 1);
  EXPECT_EQ(taken.reports[3].digest, DigestKind::Sha256);
  EXPECT_EQ(taken.reports[3].text, "s");
  EXPECT_TRUE(channel.take().reports.empty()) << "each report comes out once";

  channel.ended();
  // The take emptied the queue, so the next report is again the first to wait and calls the
  // callback: 1 becomes 2.
  EXPECT_EQ(wakeUps, 2) << "a report after a take wakes again";
  EXPECT_EQ(kindsOf(channel.take().reports), std::vector<Kind>{Kind::Ended});
}

TEST(BatchChannel, TheLatestProgressWinsAndWakesNobody) {
  int wakeUps = 0;
  BatchChannel channel([&] { ++wakeUps; }, [](const std::string&) {});
  EXPECT_FALSE(channel.take().progress);
  // Eleven positions from 0 to 100, all replaced by the Sha1 one after them. That one has a bar of
  // 0, so keeping the highest value instead of the latest would fail.
  for (int bar = 0; bar <= 100; bar += 10) channel.progress({33, bar, Step::Md5, "C:\\a"});
  channel.progress({33, 0, Step::Sha1, "C:\\a"});
  EXPECT_EQ(wakeUps, 0);
  const BatchChannel::Taken taken = channel.take();
  ASSERT_TRUE(taken.progress);
  EXPECT_EQ(taken.progress->step, Step::Sha1);
  EXPECT_EQ(taken.progress->file, 0);
  EXPECT_EQ(taken.progress->batch, 33);
  EXPECT_FALSE(channel.take().progress) << "only when it changed";
}

// The user interface thread learns of the failure before the user has read it, so the batch no
// longer counts as working meanwhile; the worker goes on only once the text was shown.
TEST(BatchChannel, AFailureIsReportedBeforeItIsShown) {
  std::vector<std::string> seen;
  // The callback needs the channel it is itself passed to, so it reaches it through this pointer,
  // set before failure() is called.
  BatchChannel* self = nullptr;
  BatchChannel channel(
      [] {},
      [&](const std::string& text) {
        seen.push_back("shown " + text);
        // Taking from inside the callback shows what was queued before the text was shown. Were
        // the report queued afterwards, this take would come back empty and "failure cannot open"
        // would be absent from seen.
        const auto taken = self->take();
        for (const BatchReport& report : taken.reports)
          seen.push_back(report.kind == Kind::Failure ? "failure " + report.text : "other");
      });
  self = &channel;
  channel.failure("cannot open");
  EXPECT_EQ(seen, (std::vector<std::string>{"shown cannot open", "failure cannot open"}));
}

// A worker streaming reports while the user interface thread takes them as it is woken: every
// report arrives once and in order, and the last progress is the one seen last. Run under
// ThreadSanitizer too.
TEST(BatchChannel, AWorkerAndATakerOnThreadsOfTheirOwn) {
  constexpr int kFiles = 20000;
  std::mutex mutex;
  std::condition_variable woken;
  bool wakeUp = false;
  BatchChannel channel(
      [&] {
        {
          // This runs on the worker's thread. Setting the flag under the mutex keeps a wake-up
          // from slipping in between the taker's look at the flag and its sleep.
          const std::lock_guard<std::mutex> lock(mutex);
          wakeUp = true;
        }
        woken.notify_one();
      },
      [](const std::string&) {});
  std::thread worker([&] {
    for (int i = 0; i < kFiles; ++i) {
      const int row = channel.fileListed(fileNamed(std::to_string(i)));
      channel.progress({i, row, Step::Md5, ""});
      channel.digestReady(row, DigestKind::Md5, std::to_string(i));
    }
    // Its path differs from the empty one of the earlier progress, so the check at the end can
    // tell it apart. It comes before ended(), which stops the taker's loop.
    channel.progress({100, 100, Step::Sha1, "last"});
    channel.ended();
  });
  std::vector<BatchReport> all;
  std::optional<Progress> last;
  while (all.empty() || all.back().kind != Kind::Ended) {
    std::unique_lock<std::mutex> lock(mutex);
    // The wait also ends after 100 ms without a wake-up, and the take below is then made anyway.
    woken.wait_for(lock, std::chrono::milliseconds(100), [&] { return wakeUp; });
    // Cleared before the take: a report arriving in between sets it again and costs at most an
    // extra, empty take. Clearing it afterwards could wipe out the wake-up for a report that the
    // take had missed.
    wakeUp = false;
    lock.unlock();
    BatchChannel::Taken taken = channel.take();
    for (BatchReport& report : taken.reports) all.push_back(std::move(report));
    if (taken.progress) last = taken.progress;
  }
  worker.join();
  const BatchChannel::Taken rest = channel.take();
  if (rest.progress) last = rest.progress;
  // Two reports a file and the final Ended: 40001. File 3, for example, has its listing at index 6
  // and its digest at 7, which the loop below relies on.
  ASSERT_EQ(all.size(), 2u * kFiles + 1);
  for (int i = 0; i < kFiles; ++i) {
    ASSERT_EQ(all[2 * i].kind, Kind::Listed);
    ASSERT_EQ(all[2 * i].file.name, std::to_string(i));
    ASSERT_EQ(all[2 * i + 1].row, i);
    ASSERT_EQ(all[2 * i + 1].text, std::to_string(i));
  }
  ASSERT_TRUE(last);
  EXPECT_EQ(last->path, "last");
}

}  // namespace
}  // namespace vorlix
