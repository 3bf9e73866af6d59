// Where a log file goes and what it is called.
#pragma once
#include <string>

#include "base/text.h"
#include "base/vocabulary.h"

namespace vorlix {

// Month, day, "_", hour, minute, second, without leading zeros: 5 March 09:07:04 gives 35_974.
std::string logStamp(const LocalTime& time);

// "Vorlix_" + stamp + ".Log".
std::string logFileName(const LocalTime& time);

// The executable's folder, one backslash, then logFileName.
std::string logFilePath(const std::string& exePath, const LocalTime& time, IsLeadByte isLead);

// The choice-th name to try for a log (a path or a bare name): 1 is the stamped one itself,
// then "_2.Log", "_3.Log", ...
std::string logPathChoice(const std::string& stampedPath, int choice);

}  // namespace vorlix
