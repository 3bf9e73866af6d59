#include "engine/volumes.h"

#include <gtest/gtest.h>

#include "fakes/fake_volume_system.h"

namespace vorlix {
namespace {

using fakes::FakeVolumeSystem;

FilePath at(const std::u16string& text) { return pathOf(text); }

// A spinning disk D:, also mounted on a folder of C:, which is solid-state.
FakeVolumeSystem twoDisks() {
  FakeVolumeSystem system;
  system.roots = {{u"C:\\iso\\", u"C:\\"},
                  {u"C:\\ISO\\old\\", u"C:\\"},
                  {u"D:\\films\\", u"D:\\"},
                  {u"C:\\mnt\\d\\films\\", u"C:\\mnt\\d\\"}};
  system.mounted = {{u"C:\\", {u"\\\\?\\Volume{c}\\", false}},
                    {u"D:\\", {u"\\\\?\\Volume{d}\\", false}},
                    {u"C:\\mnt\\d\\", {u"\\\\?\\Volume{D}\\", false}}};
  system.devices = {{u"\\\\?\\Volume{c}\\", SeekPenalty::None},
                    {u"\\\\?\\Volume{d}\\", SeekPenalty::Incurs}};
  return system;
}

TEST(Volumes, EachFolderRootAndDeviceIsAskedOnce) {
  FakeVolumeSystem system = twoDisks();
  Volumes volumes(system);
  const Volume& first = volumes.of(at(u"C:\\iso\\a.iso"));
  EXPECT_EQ(&volumes.of(at(u"c:\\ISO\\b.iso")), &first);  // Windows ignores the case
  EXPECT_EQ(&volumes.of(at(u"C:\\ISO\\old\\c.iso")), &first);
  EXPECT_EQ(first.identity, u"\\\\?\\volume{c}\\");
  EXPECT_EQ(first.seekPenalty, SeekPenalty::None);
  EXPECT_FALSE(first.network);
  const Volume& films = volumes.of(at(u"D:\\films\\a.mkv"));
  // The same volume through the folder it is mounted on: one volume, its device asked once.
  EXPECT_EQ(&volumes.of(at(u"C:\\mnt\\d\\films\\b.mkv")), &films);
  EXPECT_EQ(films.seekPenalty, SeekPenalty::Incurs);
  EXPECT_NE(films.identity, first.identity);

  EXPECT_EQ(system.rootQuestions, (std::map<std::u16string, int>{{u"C:\\iso\\", 1},
                                                                 {u"C:\\ISO\\old\\", 1},
                                                                 {u"D:\\films\\", 1},
                                                                 {u"C:\\mnt\\d\\films\\", 1}}));
  EXPECT_EQ(system.volumeQuestions,
            (std::map<std::u16string, int>{{u"C:\\", 1}, {u"D:\\", 1}, {u"C:\\mnt\\d\\", 1}}));
  EXPECT_EQ(system.deviceQuestions, (std::map<std::u16string, int>{{u"\\\\?\\Volume{c}\\", 1},
                                                                   {u"\\\\?\\Volume{d}\\", 1}}));
}

// A device that cannot be asked is unknown, and asked no more; without a root from the system,
// the path's own text tells one.
TEST(Volumes, AQueryThatFailsIsUnknownAndKept) {
  FakeVolumeSystem system;
  // For a long path the system gives the root in its long form.
  system.roots = {{u"\\\\?\\E:\\long\\", u"\\\\?\\E:\\"}};
  Volumes volumes(system);
  const Volume& e = volumes.of(at(u"E:\\a\\x"));
  EXPECT_EQ(&volumes.of(at(u"\\\\?\\E:\\b\\y")), &e);
  EXPECT_EQ(&volumes.of(at(u"\\\\?\\E:\\long\\z")), &e);
  EXPECT_EQ(e.identity, u"e:\\");
  EXPECT_EQ(e.seekPenalty, SeekPenalty::Unknown);
  EXPECT_FALSE(e.network);
  EXPECT_EQ(system.deviceQuestions, (std::map<std::u16string, int>{{u"E:\\", 1}}));
  // Not even a root: a volume of its own, never asked.
  const Volume& none = volumes.of(at(u"relative.txt"));
  EXPECT_TRUE(none.identity.empty());
  EXPECT_EQ(system.deviceQuestions.size(), 1u);
}

// A UNC path, in either form, and a drive the system reports as remote are shares, whose device
// is not ours to ask.
TEST(Volumes, SharesAreNetworkAndTheirDeviceIsNotAsked) {
  FakeVolumeSystem system;
  system.mounted = {{u"N:\\", {u"", true}}};
  Volumes volumes(system);
  const Volume& share = volumes.of(at(u"\\\\server\\films\\a.mkv"));
  EXPECT_EQ(&volumes.of(at(u"\\\\?\\UNC\\server\\films\\deep\\b.mkv")), &share);
  EXPECT_TRUE(share.network);
  EXPECT_EQ(share.seekPenalty, SeekPenalty::Unknown);
  const Volume& mapped = volumes.of(at(u"N:\\c.mkv"));
  EXPECT_TRUE(mapped.network);
  EXPECT_NE(mapped.identity, share.identity);
  EXPECT_TRUE(system.deviceQuestions.empty());
}

TEST(Volumes, ReadOneAtATimeOnASeekingDeviceOrAnUnknownShare) {
  struct Case {
    SeekPenalty penalty;
    bool network;
    bool oneAtATime;
  };
  const Case cases[] = {
      {SeekPenalty::Incurs, false, true},   {SeekPenalty::Incurs, true, true},
      {SeekPenalty::None, false, false},    {SeekPenalty::None, true, false},
      {SeekPenalty::Unknown, false, false}, {SeekPenalty::Unknown, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.penalty) * 2 + c.network);
    EXPECT_EQ(readsOneAtATime({u"v", c.network, c.penalty}), c.oneAtATime);
  }
}

}  // namespace
}  // namespace vorlix
