#include "export/log_name.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

LocalTime at(int month, int day, int hour, int minute, int second) {
  return LocalTime{2024, month, day, hour, minute, second};
}

TEST(LogStamp, MonthDayUnderscoreTimeWithoutLeadingZeros) {
  struct Case {
    LocalTime time;
    const char* stamp;
  };
  const Case cases[] = {
      {at(3, 5, 9, 7, 4), "35_974"},       {at(12, 25, 23, 59, 59), "1225_235959"},
      {at(1, 1, 0, 0, 0), "11_000"},       {at(11, 1, 1, 11, 11), "111_11111"},
      {at(1, 11, 11, 1, 11), "111_11111"}, {at(10, 10, 10, 0, 5), "1010_1005"},
  };
  for (const Case& c : cases) EXPECT_EQ(logStamp(c.time), c.stamp);
}

TEST(LogFilePath, BesideTheExecutableWithOneBackslash) {
  struct Case {
    const char* exePath;
    const char* logPath;
  };
  const Case cases[] = {
      {"C:\\Vorlix.exe", "C:\\Vorlix_35_974.Log"},
      {"D:\\Tools\\Hash\\Vorlix.exe", "D:\\Tools\\Hash\\Vorlix_35_974.Log"},
      // A folder name ending in a GBK character whose second byte is 0x5C.
      {"C:\\a\x95\x5C\\Vorlix.exe", "C:\\a\x95\x5C\\Vorlix_35_974.Log"},
      {"C:\\dir\\\x95\x5C.exe", "C:\\dir\\Vorlix_35_974.Log"},
      {"\\\\server\\share\\Vorlix.exe", "\\\\server\\share\\Vorlix_35_974.Log"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(logFilePath(c.exePath, at(3, 5, 9, 7, 4), gbkLeadByte), c.logPath) << c.exePath;
  }
}

TEST(LogPathChoice, StampedNameThenNumberedOnes) {
  const std::string stamped = "C:\\Vorlix_111_11111.Log";
  EXPECT_EQ(logPathChoice(stamped, 1), stamped);
  EXPECT_EQ(logPathChoice(stamped, 2), "C:\\Vorlix_111_11111_2.Log");
  EXPECT_EQ(logPathChoice(stamped, 3), "C:\\Vorlix_111_11111_3.Log");
  EXPECT_EQ(logPathChoice(stamped, 12), "C:\\Vorlix_111_11111_12.Log");
}

}  // namespace
}  // namespace vorlix
