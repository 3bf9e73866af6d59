/*
 * Runs hashFileWithProvider against a scripted file, a recording provider and a recording progress
 * sink, and checks both the digest text and the exact order of steps. The three fakes write into
 * one shared log, so a single string shows how reads, hashing and progress interleave. Call counts
 * build up inside the fakes, so tests that loop over cases replace or clear them before each case.
 * Most tests end by checking that no context, hash or open file is left over.
 */
#include "engine/file_hash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_file_source.h"
#include "fakes/recording_progress.h"
#include "fakes/recording_provider.h"
#include "support/digests.h"

namespace vorlix {
namespace {

using fakes::EventLog;
using fakes::FakeFileSource;
using test::md5Text;
using test::sha1Text;

// The sink only records this value, so any nonzero one would do; GivenFlags shows that window 0
// gets no progress.
constexpr WindowRef kBar = 0x1234;
// 4 MiB, the piece size used when none is given. Expected read counts below are derived from it.
constexpr uint64_t kPiece = 4194304;

std::string joined(const EventLog& log) {
  std::string text;
  for (const auto& e : log) text += (text.empty() ? "" : " ") + e;
  return text;
}

class FileHash : public ::testing::Test {
 protected:
  // The log pointers live inside the fakes, so a test that assigns a fresh fake loses its pointer
  // and must set it again if it asserts on the log.
  FileHash() {
    provider.log = &log;
    file.log = &log;
    progress.log = &log;
  }
  // An argument left out reaches the function as an empty optional, which is how tests tell "not
  // given" from a given 0.
  std::string hash(std::optional<AlgorithmId> algorithm = {}, std::optional<WindowRef> window = {},
                   std::optional<int32_t> pieceSize = {}) {
    // The piece buffer belongs to the fixture, so it outlives the call and can be inspected or
    // reused by the next one.
    FileHashTools tools{provider, progress, piece};
    return hashFileWithProvider(tools, file, "C:\\data\\file.bin", algorithm, window, pieceSize);
  }
  // Whatever was made was released, the hash first, and an opened file was closed.
  void expectEverythingReleased() {
    EXPECT_EQ(provider.contextsLive, 0);
    EXPECT_EQ(provider.hashesLive, 0);
    EXPECT_FALSE(file.isOpen);
  }

  EventLog log;
  fakes::RecordingProvider provider;
  FakeFileSource file;
  fakes::RecordingProgress progress;
  std::vector<uint8_t> piece;
};

TEST_F(FileHash, StepsOfASuccessfulCallInOrder) {
  file.content = "hello";
  // Five bytes in pieces of two give reads of 2, 2 and 1, and progress of 2/5, 4/5 and 5/5. No
  // empty read follows the last byte, and the file is closed before the digest is fetched.
  EXPECT_EQ(hash(kCalgSha1, kBar, 2), sha1Text("hello"));
  EXPECT_EQ(joined(log),
            "acquire create open "
            "read=2 hashData progress=40 read=2 hashData progress=80 read=1 hashData progress=100 "
            "close hashSize hashValue destroy release");
  EXPECT_EQ(file.openedPaths, std::vector<FilePath>{"C:\\data\\file.bin"});
  EXPECT_EQ(progress.positions[0].window, kBar);
  expectEverythingReleased();
}

struct Failure {
  const char* step;  // the step that fails
  int call;          // at its call, counted from 1
  bool digest;       // true: the file's digest still comes back; false: the empty text
  const char* log;
};

TEST_F(FileHash, AFailureAtEachStep) {
  // Each log shows that only what was made is undone: a failed create releases the context but
  // destroys no hash, and a failed open is not followed by a close. With "abc" in pieces of two,
  // the first progress is 2/3, so 66. A piece whose hashData fails reports no progress. After a
  // failed hashSize, hashValue is still called, yet the result is empty.
  const Failure failures[] = {
      {"acquire", 1, true,
       "acquire acquire2 create open read=3 hashData progress=100 close hashSize hashValue "
       "destroy release"},
      {"acquire+acquire2", 1, false, "acquire acquire2"},
      {"create", 1, false, "acquire create release"},
      {"open", 1, false, "acquire create open destroy release"},
      {"read", 1, false, "acquire create open read=0 close destroy release"},
      {"read", 2, false,
       "acquire create open read=2 hashData progress=66 read=0 close destroy release"},
      {"hashData", 1, false, "acquire create open read=2 hashData close destroy release"},
      {"hashData", 2, false,
       "acquire create open read=2 hashData progress=66 read=1 hashData close destroy release"},
      {"hashSize", 1, false,
       "acquire create open read=3 hashData progress=100 close hashSize hashValue destroy "
       "release"},
      {"hashValue", 1, false,
       "acquire create open read=3 hashData progress=100 close hashSize hashValue destroy "
       "release"},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(std::string(f.step) + " at call " + std::to_string(f.call));
    log.clear();
    // A new provider also resets its per-step call counts, which failAt is compared with.
    provider = fakes::RecordingProvider();
    provider.log = &log;
    file = FakeFileSource();
    file.log = &log;
    file.content = "abc";
    const std::string step = f.step;
    // Not a step name of the provider: both ways of acquiring must fail before the call gives up.
    if (step == "acquire+acquire2") {
      provider.failAt = {{"acquire", 1}, {"acquire2", 1}};
    } else if (step == "open") {
      file.failOpen = true;
    } else if (step == "read") {
      file.failRead = f.call;
    } else {
      provider.failAt = {{step, f.call}};
    }
    // These steps need a second call to fail at, so the three bytes are split into 2 and 1. The
    // other cases read them at once.
    const bool twoPieces = step == "read" || step == "hashData";
    const std::string result =
        hash(kCalgSha1, kBar, twoPieces ? std::optional<int32_t>(2) : std::nullopt);
    EXPECT_EQ(result, f.digest ? sha1Text("abc") : "");
    EXPECT_EQ(joined(log), f.log);
    expectEverythingReleased();
  }
}

// A file whose length is not the one taken after opening, at the end of the pass, or whose reads
// end before it, is not that file: no digest.
TEST_F(FileHash, AFileThatChangesWhileItIsReadHasNoDigest) {
  struct Case {
    const char* what;
    int changeAfterRead;
    uint64_t changedLength;
    bool unknownLength;
    std::vector<int> percents;
  };
  // Six bytes in pieces of four: the first read reports 4/6, so 66. A cut to 4 or 0 leaves nothing
  // for the second read. The grown file is read to its old end and reaches 100, so only the length
  // check after the pass can reject it.
  const Case cases[] = {
      {"cut in the middle", 1, 4, false, {66}},
      {"cut to nothing", 1, 0, false, {66}},
      {"grown at the end", 2, 9, false, {66, 100}},
      {"a length that cannot be told", 0, 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    progress.positions.clear();
    // No log is attached to the new file, as this test looks only at the digest, the percentages
    // and the cleanup.
    file = FakeFileSource();
    file.content = "abcdef";
    file.changeAfterRead = c.changeAfterRead;
    file.changedLength = c.changedLength;
    file.failLength = c.unknownLength;
    EXPECT_EQ(hash(kCalgSha1, kBar, 4), "");
    EXPECT_EQ(progress.percents(), c.percents);
    expectEverythingReleased();
  }
}

TEST_F(FileHash, ShortReadsStillCoverTheWholeFile) {
  file.content = FakeFileSource::pattern(1000);
  file.mostPerRead = 300;
  EXPECT_EQ(hash(kCalgSha1), sha1Text(file.content));
  // Reads of 300, 300, 300 and 100 bytes.
  EXPECT_EQ(file.readsAsked.size(), 4u);
}

TEST_F(FileHash, PieceSizeOfZeroOrLessGivesTheEmptyTextAndTouchesNothing) {
  file.content = "abc";
  for (int32_t size : {0, -1, INT32_MIN}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(hash(kCalgSha1, kBar, size), "");
  }
  // Not even a context was acquired, so the size is checked before any other step.
  EXPECT_TRUE(log.empty());
}

TEST_F(FileHash, GivenFlags) {
  file.content = "message digest";
  // Not given: MD5, no progress, pieces of 4 MiB.
  EXPECT_EQ(hash(), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_TRUE(progress.positions.empty());
  // A read asks for no more than is left.
  EXPECT_EQ(file.readsAsked, std::vector<size_t>{14});

  EXPECT_EQ(hash(kCalgSha1), sha1Text("message digest"));
  EXPECT_EQ(hash(kCalgMd5, 0, 5), md5Text("message digest"));  // window 0 given: still no message
  EXPECT_TRUE(progress.positions.empty());
  // The list covers all three calls so far: 14 bytes at once, twice, then pieces of 5, 5 and 4.
  EXPECT_EQ(file.readsAsked, (std::vector<size_t>{14, 14, 5, 5, 4}));

  // A given algorithm is used as it is, 0 included: the provider refuses it.
  for (AlgorithmId refused : {0u, 0x8001u, 0x800cu}) EXPECT_EQ(hash(refused), "");
  expectEverythingReleased();
}

TEST_F(FileHash, ThePieceBufferIsReused) {
  file.content = "abc";
  hash(kCalgSha1);
  // The buffer has the full default size even for a three-byte file, so the smaller piece asked
  // for next fits without a new allocation.
  ASSERT_GE(piece.size(), kPiece);
  const uint8_t* first = piece.data();
  hash(kCalgSha1, kBar, 1000);
  hash(kCalgSha1);
  EXPECT_EQ(piece.data(), first);
}

struct Percents {
  uint64_t length;
  std::optional<int32_t> pieceSize;
  std::vector<int> percents;
};

TEST_F(FileHash, PercentagesAndExactMultiples) {
  // With 29-byte pieces, 58 of 100 bytes also comes out as 57, because the floating-point product
  // falls just short and is cut off. Integer arithmetic would give 29 and 58 and fail this case.
  const Percents cases[] = {
      {0, {}, {}},     // empty file: no read, no message
      {1, {}, {100}},  // one read of one byte
      {3 * kPiece + 1, {}, {33, 66, 99, 100}},
      {2 * kPiece, {}, {50, 100}},   // ends by the end test, not by an empty read
      {100, 29, {28, 57, 87, 100}},  // the quotient comes first: 0.29 * 100 gives 28
      {90, 30, {33, 66, 100}},
  };
  for (const Percents& c : cases) {
    SCOPED_TRACE(c.length);
    log.clear();
    progress.positions.clear();
    // The same file object serves every case, so its list of reads must be emptied for the count
    // below.
    file.readsAsked.clear();
    file.content = FakeFileSource::pattern(c.length);
    EXPECT_EQ(hash(kCalgSha1, kBar, c.pieceSize), sha1Text(file.content));
    EXPECT_EQ(progress.percents(), c.percents);
    // One read per message, which rules out an extra empty read at the end of the file.
    EXPECT_EQ(file.readsAsked.size(), c.percents.size());
  }
  expectEverythingReleased();
}

TEST_F(FileHash, FileOfFiveGiBIsReadWhole) {
  // Past the range of 32 bits, so a length or offset kept in a narrower type would show. The extra
  // 12345 bytes add a short last piece.
  const uint64_t length = 5ull << 30;
  file.generatedLength = length + 12345;
  file.fillReads = false;
  provider.passData = false;  // counts the bytes; the digest itself is covered elsewhere
  EXPECT_EQ(hash(kCalgSha1, kBar).size(), 40u);
  EXPECT_EQ(provider.bytesHashed, length + 12345);
  // 5 GiB is 1280 full pieces, plus one read for the tail.
  EXPECT_EQ(file.readsAsked.size(), length / kPiece + 1);
  const std::vector<int> percents = progress.percents();
  ASSERT_EQ(percents.size(), length / kPiece + 1);
  EXPECT_EQ(percents.front(), 0);
  // Index 639 is the 640th read, which ends at exactly 2.5 GiB. The tail makes that slightly less
  // than half of the file, hence 49 and not 50.
  EXPECT_EQ(percents[percents.size() / 2 - 1], 49);
  EXPECT_EQ(percents.back(), 100);
  // With 1281 messages, percentages repeat but must not go back.
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  expectEverythingReleased();
}

}  // namespace
}  // namespace vorlix
