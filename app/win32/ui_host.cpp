#include "app/win32/ui_host.h"

#include "app/texts.h"
#include "app/win32/messages.h"
#include "base/win32/message_box.h"

namespace vorlix {

void MainWindowCarrier::carry(const std::vector<HostRequest>& requests, RowBook& rows) {
  // A window that is gone takes nothing and enters no rows.
  SendMessageA(main_, kHostRequests, reinterpret_cast<WPARAM>(&rows),
               reinterpret_cast<LPARAM>(&requests));
}

void MainWindowCarrier::showWorkerMessage(const std::string& text) {
  // No owner and no icon: the box blocks this worker only.
  showMessageBox(nullptr, text.c_str(), kWorkerBoxTitle, MB_OK);
}

}  // namespace vorlix
