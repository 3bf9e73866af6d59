#include "app/win32/ui_host.h"

#include "app/messages.h"

namespace vorlix {

int MainWindowCarrier::carry(const std::vector<HostRequest>& requests) {
  return static_cast<int>(
             SendMessageA(main_, kHostRequests, 0, reinterpret_cast<LPARAM>(&requests))) -
         1;
}

void MainWindowCarrier::showWorkerMessage(const std::string& text) {
  // No owner and no icon: the box blocks this worker only.
  MessageBoxA(nullptr, text.c_str(), "信息：", MB_OK);
}

}  // namespace vorlix
