// The digests of a set of kinds over one stream: on the caller's thread (DigestHashes) and on the
// digest lanes, where each file names its own kinds and lanes start as kinds are first needed.
#include "engine/digest_lanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/file_digests.h"
#include "fakes/fake_file_source.h"
#include "support/digests.h"

namespace vorlix {
namespace {

using fakes::FakeFileSource;

// Each kind by its own hash object, as the typed tests check them.
std::string expectedOf(DigestKind kind, const std::string& bytes) {
  switch (kind) {
    case DigestKind::Md5:
      return test::digestText<Md5>(bytes);
    case DigestKind::Sha1:
      return test::digestText<Sha1>(bytes);
    case DigestKind::Sha256:
      return test::digestText<Sha256>(bytes);
    case DigestKind::Sha512:
      return test::digestText<Sha512>(bytes);
    case DigestKind::Sha224:
      return test::digestText<Sha224>(bytes);
    case DigestKind::Sha384:
      return test::digestText<Sha384>(bytes);
    case DigestKind::Blake2b:
      break;
  }
  return test::digestText<Blake2b>(bytes);
}

void expectDigests(const FileDigests& digests, DigestKinds kinds, const std::string& bytes) {
  EXPECT_EQ(digests.kinds, kinds);
  forEachKind(kinds, [&](DigestKind kind) {
    EXPECT_EQ(digests[kind].kind, kind);
    EXPECT_EQ(test::hexOf(digests[kind]), expectedOf(kind, bytes)) << static_cast<int>(kind);
  });
}

const DigestKinds kShownAndBlake2b = DigestKinds::shown() | DigestKinds{DigestKind::Blake2b};

TEST(DigestHashes, MakesExactlyTheKindsItWasStartedWith) {
  const std::string bytes = FakeFileSource::pattern(1000);
  DigestHashes set;
  for (const DigestKinds kinds : {DigestKinds::shown(), DigestKinds{DigestKind::Blake2b},
                                  DigestKinds::all(), DigestKinds{}}) {
    SCOPED_TRACE(kinds.bits());
    set.start(kinds);
    set.update(bytes.data(), 333);
    set.update(bytes.data() + 333, bytes.size() - 333);
    expectDigests(set.finish(), kinds, bytes);
  }
}

struct LaneWay {
  const char* name;
  DigestLanes::Lanes lanes;
  unsigned mostLanes;
};
const LaneWay kLaneWays[] = {{"one for all", DigestLanes::Lanes::OneForAll, 7},
                             {"one per kind", DigestLanes::Lanes::OnePerKind, 7},
                             {"two lanes for all kinds", DigestLanes::Lanes::OnePerKind, 2},
                             {"one lane of its own", DigestLanes::Lanes::OnePerKind, 1}};

// Files as a reader hands them over: each begun before the one before it is taken, so pieces of
// two files are in the ring at once. Kinds come and go from file to file: BLAKE2b first with the
// third file, and one file needs no digest at all.
TEST(DigestLanes, EachFileGetsTheDigestsOfItsOwnKindsFromOneRead) {
  constexpr size_t kPiece = 1000;
  struct File {
    size_t length;
    DigestKinds kinds;
  };
  const File files[] = {
      {2500, DigestKinds::shown()},
      {0, DigestKinds::shown()},
      {kPiece, kShownAndBlake2b},
      {1, DigestKinds{DigestKind::Sha1}},
      {4 * kPiece + 7, DigestKinds::all()},
      {300, DigestKinds{}},
      {kPiece + 1, DigestKinds{DigestKind::Sha384, DigestKind::Blake2b}},
      {999, DigestKinds::shown()},
  };
  for (const LaneWay& way : kLaneWays) {
    SCOPED_TRACE(way.name);
    DigestLanes lanes(kPiece, 3, way.lanes, way.mostLanes);
    std::vector<std::string> contents;
    std::vector<int> numbers;
    const auto takeOne = [&](size_t i) {
      SCOPED_TRACE(i);
      expectDigests(lanes.take(numbers[i]), files[i].kinds, contents[i]);
    };
    for (size_t i = 0; i < std::size(files); ++i) {
      std::string content = FakeFileSource::pattern(files[i].length + i);
      content.erase(0, i);
      contents.push_back(content);
      numbers.push_back(lanes.beginFile(files[i].kinds));
      size_t done = 0;
      do {
        const size_t now = std::min(kPiece, content.size() - done);
        std::copy_n(content.data() + done, now, lanes.nextBuffer());
        done += now;
        lanes.submit(numbers[i], now, done == content.size());
      } while (done < content.size());
      if (i > 0) takeOne(i - 1);
    }
    takeOne(std::size(files) - 1);
    const int expectedLanes =
        way.lanes == DigestLanes::Lanes::OneForAll
            ? 1
            : std::min<int>(kDigestKindCount, static_cast<int>(way.mostLanes));
    EXPECT_EQ(lanes.lanes(), expectedLanes);
  }
}

// The shown kinds alone start a lane each, and no more: a lane starts only for a kind a file needs.
TEST(DigestLanes, LanesStartForTheKindsThatFilesNeed) {
  DigestLanes lanes(64, 2, DigestLanes::Lanes::OnePerKind, 7);
  EXPECT_EQ(lanes.lanes(), 0);
  for (int round = 0; round < 2; ++round) {
    const int file = lanes.beginFile(DigestKinds::shown());
    std::copy_n("abc", 3, lanes.nextBuffer());
    lanes.submit(file, 3, true);
    expectDigests(lanes.take(file), DigestKinds::shown(), "abc");
    EXPECT_EQ(lanes.lanes(), kShownKindCount);
  }
  const int file = lanes.beginFile(kShownAndBlake2b);
  lanes.nextBuffer();
  lanes.submit(file, 0, true);
  expectDigests(lanes.take(file), kShownAndBlake2b, "");
  EXPECT_EQ(lanes.lanes(), kShownKindCount + 1);
}

}  // namespace
}  // namespace vorlix
