#include "export/win32/info_box.h"

#include <windows.h>

#include "base/win32/message_box.h"

namespace vorlix {

void InfoBox::inform(const std::string& text, const std::string& title) {
  showMessageBox(nullptr, text.c_str(), title.c_str(), MB_ICONINFORMATION | MB_OK | MB_TASKMODAL);
}

}  // namespace vorlix
