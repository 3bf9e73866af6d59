#include "engine/file_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/batch.h"
#include "fakes/fake_file_source.h"
#include "support/digests.h"

namespace vorlix {
namespace {

using fakes::FakeFileSource;

// A file whose reads wait until the test lets them go on: a reader kept busy.
class HeldSource : public FakeFileSource {
 public:
  explicit HeldSource(std::shared_ptr<std::atomic<bool>> go) : go_(std::move(go)) {}
  size_t read(uint8_t* into, size_t max) override {
    while (!go_->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return FakeFileSource::read(into, max);
  }

 private:
  std::shared_ptr<std::atomic<bool>> go_;
};

FileReaders::Job jobOf(const std::string& content, std::shared_ptr<std::atomic<bool>> go) {
  auto source = std::make_unique<HeldSource>(std::move(go));
  source->content = content;
  source->open("C:\\f");
  FileReaders::Job job;
  job.entry = source->entry();
  job.entryRead = true;
  job.source = std::move(source);
  return job;
}

template <class Ready>
bool waitUntil(Ready ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A large file holds a ring of pieces: with room for two, a third large file waits for a reader
// that has its ring, while a small one still starts; what the readers hold never passes the
// bound, and each file's digests are its own.
TEST(FileReaders, ALargeFileStartsOnlyWithinTheBoundInBytes) {
  constexpr std::size_t kRing = kPiecesInMemory * (kPieceSize + 4096);
  constexpr std::size_t kBound = 2 * kRing + (1u << 20);
  FileReaders readers(4, kHashedOnTheWorkerBelow, kDigestsSplitFrom, kBound);
  const std::string large = FakeFileSource::pattern(2 * kPieceSize + 1), small = "small";
  auto go = std::make_shared<std::atomic<bool>>(false);

  const int first = readers.readerFor(large.size());
  ASSERT_GE(first, 0);
  readers.start(first, jobOf(large, go));
  const int second = readers.readerFor(large.size());
  ASSERT_GE(second, 0);
  readers.start(second, jobOf(large, go));
  EXPECT_EQ(readers.readerFor(large.size()), -1) << "no room for a third ring";
  const int third = readers.readerFor(small.size());
  ASSERT_GE(third, 0);
  readers.start(third, jobOf(small, go));

  go->store(true);
  for (const int reader : {first, second, third})
    ASSERT_TRUE(waitUntil([&] { return readers.done(reader); }));
  for (const int reader : {first, second}) {
    const FileReaders::Result result = readers.finish(reader);
    EXPECT_TRUE(result.whole);
    ASSERT_EQ(result.digests.size(), static_cast<std::size_t>(kShownKindCount));
    EXPECT_EQ(test::hexOf(result.digests[0]), test::md5Text(large));
  }
  EXPECT_EQ(readers.finish(third).digests.size(), static_cast<std::size_t>(kShownKindCount));
  // A reader that has a ring takes the next large file at no cost.
  const int again = readers.readerFor(large.size());
  EXPECT_TRUE(again == first || again == second);
  EXPECT_LE(readers.mostBytesHeld(), kBound);
}

}  // namespace
}  // namespace vorlix
