#include "app/win32/ui_host.h"

#include "app/texts.h"
#include "app/win32/messages.h"
#include "base/win32/message_box.h"

namespace vorlix {

void MainWindowCarrier::carry(HostRun run) {
  desk_->mailbox.put(std::move(run));
  SendMessageA(main_, kWorkerMail, desk_->id, 0);
  // Whatever is still there found no window to take it.
  desk_->mailbox.take();
}

void MainWindowCarrier::showWorkerMessage(const std::string& text) {
  showMessageBox(nullptr, text.c_str(), kWorkerBoxTitle, MB_OK);
}

}  // namespace vorlix
