// The seven export commands as the main window runs them, on the user interface thread.
#pragma once
#include <windows.h>

#include <string>

#include "base/text.h"
#include "export/result_table.h"
#include "export/win32/checksum_save.h"
#include "export/win32/clipboard.h"
#include "export/win32/info_box.h"
#include "export/win32/log_store.h"

namespace vorlix {

class Exports {
 public:
  // window: a window of the user interface thread, for the clipboard. isLead: of the code page
  // the executable's path is in. programPath stands in for the executable's path when given.
  Exports(const ResultTable& table, HWND window, IsLeadByte isLead, std::wstring programPath = {});

  void copyRow();
  void copyMd5();
  void copySha1();
  void copySha256();
  void copySha512();
  void copyRuxaLine();
  void saveLog();
  void saveChecksumFile();

 private:
  const ResultTable& table_;
  Win32Clipboard clipboard_;
  InfoBox box_;
  Win32LogStore store_;
  ChecksumSaveDialog checksumDialog_;
  Win32ChecksumWriter checksumWriter_;
  Win32Clock clock_;
  IsLeadByte isLead_;
};

}  // namespace vorlix
