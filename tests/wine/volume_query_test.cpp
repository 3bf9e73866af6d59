// The real volume query under Wine: the prefix's drives answer, each device is asked once, and a
// share that is not there is told as a share, promptly and without a failure.
#include <windows.h>
// After windows.h.
#include <gtest/gtest.h>

#include <string>

#include "engine/volumes.h"
#include "engine/win32/win32_volume_system.h"
#include "harness.h"

namespace vorlix {
namespace {

// Counts the devices asked, and asks the real system.
class CountingVolumes : public Win32VolumeSystem {
 public:
  SeekPenalty seekPenaltyOf(const std::u16string& volume) override {
    ++devicesAsked;
    return Win32VolumeSystem::seekPenaltyOf(volume);
  }
  int devicesAsked = 0;
};

FilePath pathOfAnsi(const std::string& text) { return FilePath(test::wideOf(text)); }

TEST(VolumeQuery, ThePrefixsDriveCAnswersOnce) {
  test::TempFolder folder;  // on C:, in the prefix
  ASSERT_EQ(folder.path().substr(0, 3), "C:\\");
  const std::string a = folder.file("a.bin", "a"), b = folder.file("b.bin", "b");
  CountingVolumes system;
  Volumes volumes(system);
  const Volume& c = volumes.of(pathOfAnsi(a));
  EXPECT_EQ(&volumes.of(pathOfAnsi(b)), &c);
  EXPECT_EQ(&volumes.of(pathOfAnsi("c:\\windows\\system32\\kernel32.dll")), &c);
  // A folder past MAX_PATH, asked in its long form.
  const std::wstring deep = test::folderOfLength(test::wideOf(folder.path()) + L"\\deep", 300);
  EXPECT_EQ(&volumes.of(FilePath(L"\\\\?\\" + deep + L"\\x.bin")), &c);
  EXPECT_FALSE(c.identity.empty());
  EXPECT_FALSE(c.network);
  EXPECT_EQ(system.devicesAsked, 1);
  // Wine answers unknown or solid-state; either way a local volume is read as solid-state.
  EXPECT_FALSE(readsOneAtATime(c)) << static_cast<int>(c.seekPenalty);
  // Z:, the Unix root, is another volume, or the same one; it answers too.
  const Volume& z = volumes.of(pathOfAnsi(test::programFolder() + "Vorlix.exe"));
  EXPECT_FALSE(z.network);
  EXPECT_LE(system.devicesAsked, 2);
}

TEST(VolumeQuery, AShareThatIsNotThereIsAShare) {
  CountingVolumes system;
  Volumes volumes(system);
  const Volume& share = volumes.of(pathOfAnsi("\\\\localhost\\no-such-share\\a.iso"));
  EXPECT_TRUE(share.network);
  EXPECT_EQ(share.seekPenalty, SeekPenalty::Unknown);
  EXPECT_TRUE(readsOneAtATime(share));
  EXPECT_EQ(system.devicesAsked, 0);
}

}  // namespace
}  // namespace vorlix
