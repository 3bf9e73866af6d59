// The open-file dialog's settings; it keeps the last chosen path for its next run.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace vorlix {

class OpenDialog {
 public:
  OpenDialog();
  void setInitialFolder(const std::string& folder) { initialFolder_ = folder; }
  const std::string& initialFolder() const { return initialFolder_; }
  // Modal; true when the user confirmed a file.
  bool run(HWND owner);
  std::string fileName() const { return fileName_.data(); }
  const char* title() const;
  DWORD flags() const;

 private:
  std::string initialFolder_;
  std::vector<char> fileName_;  // room for long paths
};

}  // namespace vorlix
