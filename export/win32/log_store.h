// Log files beside the executable, written aside and then moved to a free name.
#pragma once
#include <windows.h>

#include <string>

#include "export/clock.h"
#include "export/log_store.h"

namespace vorlix {

class Win32LogStore : public LogStore {
 public:
  Win32LogStore();  // beside the running executable
  // Saves as if the executable were programPath (a test points it into another folder).
  explicit Win32LogStore(std::wstring programPath);

  bool programPath(std::string& path, std::string& why) override;
  bool writeTemp(const std::string& content, std::string& tempName, std::string& why) override;
  MoveResult moveIfFree(const std::string& tempName, const std::string& logName,
                        std::string& why) override;
  void remove(const std::string& tempName) override;

 private:
  // The exact path of a file of that name in the executable's folder, however long the folder
  // and whatever characters it holds.
  std::wstring inFolder(const std::string& name) const;

  std::wstring programPath_;  // empty when the system could not tell it
  DWORD programError_ = 0;    // why not
  std::wstring folder_;
};

class Win32Clock : public Clock {
 public:
  LocalTime now() override;
};

// Full path of the running executable, exactly and however long; empty on failure (GetLastError
// tells why).
std::wstring executablePath();

}  // namespace vorlix
