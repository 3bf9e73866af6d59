// A fixture for the POSIX file tests: a fresh folder in /tmp holding data.bin, "0123456789".
#pragma once
#ifndef _WIN32
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vorlix::test {

class PosixTempFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vorlix-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    path = folder + "/data.bin";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite("0123456789", 1, 10, out);
    std::fclose(out);
  }
  void TearDown() override {
    std::remove(path.c_str());
    rmdir(folder.c_str());
  }
  std::string folder, path;
};

}  // namespace vorlix::test
#endif
