#include "export/win32/info_box.h"

#include <windows.h>

namespace vorlix {

void InfoBox::inform(const std::string& text, const std::string& title) {
  MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_ICONINFORMATION | MB_OK | MB_TASKMODAL);
}

}  // namespace vorlix
