// The Win32 side of "保存校验文件": the save dialog with its three file types, and the writing
// by exact wide paths.
#pragma once
#include <windows.h>

#include "export/checksum_save.h"

namespace vorlix {

class ChecksumSaveDialog : public ChecksumDialog {
 public:
  explicit ChecksumSaveDialog(HWND owner) : owner_(owner) {}
  std::optional<Choice> ask(const std::u16string& folder,
                            const std::u16string (&names)[kShownKindCount]) override;

 private:
  HWND owner_;
};

class Win32ChecksumWriter : public ChecksumWriter {
 public:
  bool write(const std::u16string& path, const std::string& bytes, bool replace,
             std::string& pathText, std::string& why) override;
};

}  // namespace vorlix
