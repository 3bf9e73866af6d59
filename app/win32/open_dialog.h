// The open-file dialog's settings; it keeps the last chosen path for its next run. It works in
// UTF-16, so a chosen file's exact name comes back whatever the code page holds.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace vorlix {

class OpenDialog {
 public:
  OpenDialog();
  void setInitialFolder(const std::wstring& folder) { initialFolder_ = folder; }
  const std::wstring& initialFolder() const { return initialFolder_; }
  // Modal; true when the user confirmed a file.
  bool run(HWND owner);
  // The chosen file's full path, exact and as the ANSI code page shows it.
  std::wstring exactFileName() const { return fileName_.data(); }
  std::string fileName() const;
  const char* title() const;
  DWORD flags() const;

 private:
  std::wstring initialFolder_;
  std::vector<wchar_t> fileName_;  // room for long paths
};

}  // namespace vorlix
