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

FileListed fileNamed(const std::string& name) {
  FileListed file;
  file.text = "C:\\" + name;
  file.size = 1;
  return file;
}

FileRead readOf(std::size_t file, std::uint8_t byte) {
  FileRead read;
  read.file = file;
  Digest digest;
  digest.bytes[0] = byte;
  read.digests.push_back(digest);
  return read;
}

Progress progressAt(std::uint64_t pieces, const std::string& text = "C:\\a") {
  Progress progress;
  progress.member = 1;
  progress.members = 3;
  progress.pieces = pieces;
  progress.text = text;
  return progress;
}

TEST(BatchChannel, OneWakeUpWhileReportsWaitAndTheyComeOutInOrder) {
  int wakeUps = 0;
  BatchChannel channel([&] { ++wakeUps; }, [](const std::string&) {});
  channel.report(fileNamed("a"));
  channel.report(readOf(0, 7));
  channel.report(fileNamed("b"));
  channel.report(readOf(1, 8));
  EXPECT_EQ(wakeUps, 1) << "one wake-up for all that waits";

  BatchChannel::Taken taken = channel.take();
  ASSERT_EQ(taken.reports.size(), 4u);
  EXPECT_EQ(std::get<FileListed>(taken.reports[0]).text, "C:\\a");
  EXPECT_EQ(std::get<FileListed>(taken.reports[2]).text, "C:\\b");
  EXPECT_EQ(std::get<FileRead>(taken.reports[3]).file, 1u);
  EXPECT_EQ(std::get<FileRead>(taken.reports[3]).digests.at(0).bytes[0], 8);
  EXPECT_TRUE(channel.take().reports.empty()) << "each report comes out once";

  channel.report(Ended{});
  EXPECT_EQ(wakeUps, 2) << "a report after a take wakes again";
  const BatchChannel::Taken last = channel.take();
  ASSERT_EQ(last.reports.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<Ended>(last.reports[0]));
}

// A wake-up may be left to the tick when it comes soon after the last look; the end and a
// failure are never left so: each wakes the thread again, and says that it waits.
TEST(BatchChannel, TheEndAndAFailureWakeEvenWithAWakeUpOut) {
  for (const BatchReport& end : {BatchReport(Ended{}), BatchReport(Failure{"failed"})}) {
    int wakeUps = 0;
    BatchChannel channel([&] { ++wakeUps; }, [](const std::string&) {});
    channel.report(fileNamed("a"));
    EXPECT_FALSE(channel.endWaits());
    channel.report(end);
    EXPECT_EQ(wakeUps, 2);
    EXPECT_TRUE(channel.endWaits());
    EXPECT_EQ(channel.take().reports.size(), 2u);
    EXPECT_FALSE(channel.endWaits()) << "taken";
  }
}

TEST(BatchChannel, TheLatestProgressWinsAndWakesNobody) {
  int wakeUps = 0;
  BatchChannel channel([&] { ++wakeUps; }, [](const std::string&) {});
  EXPECT_FALSE(channel.take().progress);
  for (std::uint64_t pieces = 0; pieces <= 10; ++pieces) channel.report(progressAt(pieces));
  Progress hashed = progressAt(10);
  hashed.hashed = true;
  channel.report(hashed);
  EXPECT_EQ(wakeUps, 0);
  const BatchChannel::Taken taken = channel.take();
  EXPECT_TRUE(taken.reports.empty()) << "progress is no report of the queue";
  ASSERT_TRUE(taken.progress);
  EXPECT_TRUE(taken.progress->hashed);
  EXPECT_EQ(taken.progress->pieces, 10u);
  EXPECT_FALSE(channel.take().progress) << "only when it changed";
}

// A file's first progress leaves the file bar where the file before it left it, so the progress
// that last moved the bar comes out beside it, until another moves the bar.
TEST(BatchChannel, TheProgressThatLastMovedTheFileBarStaysBesideOneThatLeavesIt) {
  BatchChannel channel([] {}, [](const std::string&) {});
  Progress hashed = progressAt(2, "C:\\a");
  hashed.hashed = true;
  channel.report(progressAt(1, "C:\\a"));
  channel.report(hashed);
  channel.report(progressAt(0, "C:\\b"));
  channel.report(progressAt(0, "C:\\c"));  // a file with no bytes to read, say
  BatchChannel::Taken taken = channel.take();
  ASSERT_TRUE(taken.barMoved && taken.progress);
  EXPECT_EQ(taken.barMoved->text, "C:\\a");
  EXPECT_TRUE(taken.barMoved->hashed);
  EXPECT_EQ(taken.progress->text, "C:\\c");

  channel.report(progressAt(0, "C:\\d"));
  taken = channel.take();
  EXPECT_FALSE(taken.barMoved) << "the bar moved before the last take, and was shown then";
  channel.report(progressAt(0, "C:\\e"));
  channel.report(progressAt(1, "C:\\e"));
  taken = channel.take();
  EXPECT_FALSE(taken.barMoved) << "the latest moves the bar itself";
  EXPECT_EQ(taken.progress->pieces, 1u);
}

// The user interface thread learns of the failure before the user has read it, so the batch no
// longer counts as working meanwhile; the worker goes on only once the text was shown.
TEST(BatchChannel, AFailureIsReportedBeforeItIsShown) {
  std::vector<std::string> seen;
  BatchChannel* self = nullptr;
  BatchChannel channel([] {},
                       [&](const std::string& text) {
                         seen.push_back("shown " + text);
                         const auto taken = self->take();
                         for (const BatchReport& report : taken.reports)
                           seen.push_back(std::holds_alternative<Failure>(report)
                                              ? "failure " + std::get<Failure>(report).text
                                              : "other");
                       });
  self = &channel;
  channel.report(Failure{"cannot open"});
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
          const std::lock_guard<std::mutex> lock(mutex);
          wakeUp = true;
        }
        woken.notify_one();
      },
      [](const std::string&) {});
  std::thread worker([&] {
    for (int i = 0; i < kFiles; ++i) {
      channel.report(fileNamed(std::to_string(i)));
      channel.report(progressAt(static_cast<std::uint64_t>(i)));
      channel.report(readOf(static_cast<std::size_t>(i), static_cast<std::uint8_t>(i)));
    }
    channel.report(progressAt(0, "last"));
    channel.report(Ended{});
  });
  std::vector<BatchReport> all;
  std::optional<Progress> last;
  while (all.empty() || !std::holds_alternative<Ended>(all.back())) {
    std::unique_lock<std::mutex> lock(mutex);
    woken.wait_for(lock, std::chrono::milliseconds(100), [&] { return wakeUp; });
    wakeUp = false;
    lock.unlock();
    BatchChannel::Taken taken = channel.take();
    for (BatchReport& report : taken.reports) all.push_back(std::move(report));
    if (taken.progress) last = taken.progress;
  }
  worker.join();
  const BatchChannel::Taken rest = channel.take();
  if (rest.progress) last = rest.progress;
  ASSERT_EQ(all.size(), 2u * kFiles + 1);
  for (int i = 0; i < kFiles; ++i) {
    ASSERT_EQ(std::get<FileListed>(all[2 * i]).text, "C:\\" + std::to_string(i));
    const FileRead& read = std::get<FileRead>(all[2 * i + 1]);
    ASSERT_EQ(read.file, static_cast<std::size_t>(i));
    ASSERT_EQ(read.digests.at(0).bytes[0], static_cast<std::uint8_t>(i));
  }
  ASSERT_TRUE(last);
  EXPECT_EQ(last->text, "last");
}

}  // namespace
}  // namespace vorlix
