// The POSIX file source exists in the native build only.
#ifndef _WIN32
#include "engine/posix_file_source.h"

#include <gtest/gtest.h>

#include <string>

#include "support/posix_temp_file.h"

namespace vorlix {
namespace {

using PosixFile = test::PosixTempFile;

TEST_F(PosixFile, ReadsInPiecesToTheEndAndAgainWhenOpenedAgain) {
  PosixFileSource file;
  ASSERT_TRUE(file.open(path));
  EXPECT_EQ(file.length(), 10u);
  uint8_t buffer[8];
  EXPECT_EQ(file.read(buffer, 4), 4u);
  EXPECT_EQ(file.read(buffer, 8), 6u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 6), "456789");
  EXPECT_EQ(file.read(buffer, 8), 0u);
  file.close();
  file.close();
  EXPECT_EQ(file.read(buffer, 8), 0u);
  // Open again from the start.
  ASSERT_TRUE(file.open(path));
  EXPECT_EQ(file.read(buffer, 1), 1u);
  EXPECT_EQ(buffer[0], '0');
}

// A file rewritten in place, at its length, is not the file it was: its stamps tell.
TEST_F(PosixFile, ARewriteInPlaceMovesTheStamps) {
  PosixFileSource file;
  ASSERT_TRUE(file.open(path));
  const FileEntry before = file.entry();
  ASSERT_TRUE(before.readable);
  usleep(20000);  // past the file system's clock tick
  std::FILE* out = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(out, nullptr);
  std::fwrite("abc", 1, 3, out);
  std::fclose(out);
  const FileEntry after = file.entry();
  EXPECT_EQ(after.size, before.size);
  EXPECT_NE(after.writeStamp, before.writeStamp);
  EXPECT_NE(after.changeStamp, before.changeStamp);
  EXPECT_EQ(file.entry().writeStamp, after.writeStamp) << "a second look changes nothing";
}

TEST_F(PosixFile, MissingEmptyAndFolderPathsDoNotOpen) {
  PosixFileSource file;
  for (const std::string& p : {folder + "/missing", std::string(), folder}) {
    SCOPED_TRACE(p);
    EXPECT_FALSE(file.open(p));
    EXPECT_EQ(file.length(), std::nullopt);
  }
}

}  // namespace
}  // namespace vorlix
#endif
