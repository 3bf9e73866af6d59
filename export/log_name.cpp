#include "export/log_name.h"

namespace vorlix {

namespace {

const char kLogSuffix[] = ".Log";

}  // namespace

std::string logStamp(const LocalTime& time) {
  return std::to_string(time.month) + std::to_string(time.day) + "_" + std::to_string(time.hour) +
         std::to_string(time.minute) + std::to_string(time.second);
}

std::string logFileName(const LocalTime& time) { return "Vorlix_" + logStamp(time) + kLogSuffix; }

std::string logFilePath(const std::string& exePath, const LocalTime& time, IsLeadByte isLead) {
  return directoryOf(exePath, isLead) + "\\" + logFileName(time);
}

std::string logPathChoice(const std::string& stampedPath, int choice) {
  if (choice <= 1) return stampedPath;
  const std::string base = stampedPath.substr(0, stampedPath.size() - (sizeof kLogSuffix - 1));
  return base + "_" + std::to_string(choice) + kLogSuffix;
}

}  // namespace vorlix
