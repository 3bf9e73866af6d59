// The POSIX file source exists in the native build only.
#ifndef _WIN32
#include "engine/posix_file_source.h"

#include <gtest/gtest.h>

#include <string>

#include "support/posix_temp_file.h"

namespace vorlix {
namespace {

using PosixFile = test::PosixTempFile;

TEST_F(PosixFile, ReadsInPiecesToTheEndAndAgainFromTheStart) {
  PosixFileSource file;
  ASSERT_TRUE(file.open(path));
  EXPECT_EQ(file.length(), 10u);
  uint8_t buffer[8];
  EXPECT_EQ(file.read(buffer, 4), 4u);
  EXPECT_EQ(file.read(buffer, 8), 6u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 6), "456789");
  EXPECT_EQ(file.read(buffer, 8), 0u);
  ASSERT_TRUE(file.rewind());
  EXPECT_EQ(file.read(buffer, 3), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "012");
  file.close();
  file.close();
  EXPECT_EQ(file.read(buffer, 8), 0u);
  EXPECT_FALSE(file.rewind());
  // Open again from the start.
  ASSERT_TRUE(file.open(path));
  EXPECT_EQ(file.read(buffer, 1), 1u);
  EXPECT_EQ(buffer[0], '0');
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
