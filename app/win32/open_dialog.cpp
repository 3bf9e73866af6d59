#include "app/win32/open_dialog.h"

#include <commdlg.h>

#include <cstring>

#include "app/texts.h"

namespace vorlix {

OpenDialog::OpenDialog() : fileName_(32768, '\0') {}

const char* OpenDialog::title() const { return kOpenDialogTitle; }

DWORD OpenDialog::flags() const {
  return OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
}

bool OpenDialog::run(HWND owner) {
  // The dialog overwrites the buffer even when cancelled; keep the last confirmed path.
  std::vector<char> buffer = fileName_;
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrInitialDir = initialFolder_.empty() ? nullptr : initialFolder_.c_str();
  ofn.lpstrTitle = title();
  ofn.Flags = flags();
  if (!GetOpenFileNameA(&ofn)) return false;
  fileName_ = std::move(buffer);
  return true;
}

}  // namespace vorlix
