/*
 * Runs the system's open-file dialog on a copy of the stored path, and makes that copy the new
 * path only when the user confirms a file.
 */
#include "app/win32/open_dialog.h"

#include <commdlg.h>

#include "app/texts.h"
#include "base/win32/wide_text.h"

namespace vorlix {

OpenDialog::OpenDialog() : fileName_(32768, L'\0') {}

const char* OpenDialog::title() const { return kOpenDialogTitle; }

DWORD OpenDialog::flags() const {
  return OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
}

std::string OpenDialog::fileName() const { return ansiText(fileName_.data()); }

bool OpenDialog::run(HWND owner) {
  // The dialog overwrites the buffer even when cancelled; keep the last confirmed path.
  std::vector<wchar_t> buffer = fileName_;
  const std::wstring title = wideText(kOpenDialogTitle);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  // The buffer goes both ways: the path it holds on entry is the dialog's first file name, and the
  // chosen one replaces it.
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrInitialDir = initialFolder_.empty() ? nullptr : initialFolder_.c_str();
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = flags();
  // False covers a failed dialog as well as a cancelled one; fileName_ is untouched in both cases.
  if (!GetOpenFileNameW(&ofn)) return false;
  fileName_ = std::move(buffer);
  return true;
}

}  // namespace vorlix
