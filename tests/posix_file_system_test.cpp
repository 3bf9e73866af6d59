// The POSIX file system exists in the native build only.
#ifndef _WIN32
#include "engine/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/posix_temp_file.h"

namespace vorlix {
namespace {

// The base fixture supplies path and folder; the tests count on path being a regular file of 10
// bytes.
class PosixFileSystemTest : public test::PosixTempFile {
 protected:
  PosixFileSystem files;
};

TEST_F(PosixFileSystemTest, KindsOfPaths) {
  EXPECT_EQ(files.entry(path).kind, PathKind::File);
  EXPECT_EQ(files.entry(folder).kind, PathKind::Folder);
  EXPECT_EQ(files.entry(folder + "/missing").kind, PathKind::Missing);
  EXPECT_EQ(files.entry("").kind, PathKind::Missing);
  // A folder has a kind but no readable entry, so the kind being known does not mean size and time
  // are.
  EXPECT_FALSE(files.entry(folder).readable);
}

TEST_F(PosixFileSystemTest, EntryHasTheSizeAndTheLocalWriteTime) {
  const char* zone = std::getenv("TZ");
  // Copied because setenv may invalidate the text getenv returned; later zone only tells a set
  // variable from an unset one.
  const std::string oldZone = zone ? zone : "";
  setenv("TZ", "UTC0", 1);
  tzset();
  // The first slot, the access time, stays as it is. The second is the write time: 15404 days of
  // 86400 s plus 32823 s, which is 09:07:03.
  const struct timespec times[2] = {{0, UTIME_OMIT}, {1330938423, 0}};  // 2012-03-05 09:07:03 UTC
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  // By the path, and from the open file: the same reading.
  const auto source = files.newSource();
  ASSERT_TRUE(source->open(path));
  const FileEntry entries[] = {files.entry(path), source->entry()};
  // The zone goes back before the checks below, since a failing ASSERT leaves the test at once.
  zone ? setenv("TZ", oldZone.c_str(), 1) : unsetenv("TZ");
  tzset();
  for (const FileEntry& entry : entries) {
    ASSERT_TRUE(entry.readable);
    EXPECT_EQ(entry.kind, PathKind::File);
    EXPECT_EQ(entry.size, 10);
    const LocalTime& t = entry.modified;
    EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second}),
              (std::vector<int>{2012, 3, 5, 9, 7, 3}));
  }
  source->close();
  EXPECT_FALSE(source->entry().readable) << "nothing is open";
  EXPECT_FALSE(files.entry(folder + "/missing").readable);
}

TEST_F(PosixFileSystemTest, SourcesReadTheFile) {
  const auto source = files.newSource();
  ASSERT_TRUE(source->open(path));
  uint8_t buffer[16];
  // Asking for 16 bytes yields the 10 there are.
  EXPECT_EQ(source->read(buffer, sizeof buffer), 10u);
}

// The entry of a path and that of the open file tell one file by one id; a file renamed into the
// path's place tells another, while the open file stays what it was.
TEST_F(PosixFileSystemTest, AFilePutInThePathsPlaceTellsAnotherId) {
  const auto source = files.newSource();
  ASSERT_TRUE(source->open(path));
  const FileEntry opened = source->entry();
  ASSERT_TRUE(opened.id.has_value());
  EXPECT_EQ(files.entry(path).id, opened.id);
  const std::string other = folder + "/other.bin";
  std::FILE* out = std::fopen(other.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fwrite("0123456789", 1, 10, out);  // the same bytes, as a copy would have them
  std::fclose(out);
  ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
  const FileEntry named = files.entry(path);
  ASSERT_TRUE(named.id.has_value());
  EXPECT_NE(named.id, opened.id);
  EXPECT_EQ(source->entry().id, opened.id);
}

}  // namespace
}  // namespace vorlix
#endif
