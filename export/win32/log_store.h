// Log files beside the executable, written aside and then moved to a free name.
#pragma once
#include <windows.h>

#include <string>
#include <utility>

#include "export/clock.h"
#include "export/log_store.h"

namespace vorlix {

class Win32LogStore : public LogStore {
 public:
  Win32LogStore() = default;  // beside the running executable
  // Saves as if the executable were programPath (a test points it into another folder).
  explicit Win32LogStore(std::string programPath) : programPath_(std::move(programPath)) {}

  bool programPath(std::string& path, std::string& why) override;
  bool writeTemp(const std::string& folder, const std::string& content, std::string& tempPath,
                 std::string& why) override;
  MoveResult moveIfFree(const std::string& tempPath, const std::string& target,
                        std::string& why) override;
  void remove(const std::string& tempPath) override;

 private:
  std::string programPath_;
};

class Win32Clock : public Clock {
 public:
  LocalTime now() override;
};

// Full path of the running executable, however long; empty on failure (GetLastError tells why).
std::string executablePath();

}  // namespace vorlix
