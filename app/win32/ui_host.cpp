#include "app/win32/ui_host.h"

#include "app/texts.h"
#include "app/win32/messages.h"
#include "base/win32/message_box.h"

namespace vorlix {

void MainWindowCarrier::carry(HostRun run, bool wait) {
  if (!run.empty()) desk_->mailbox.put(std::move(run));
  // A run goes over without the worker waiting for it to be carried out, so the window's work
  // and the worker's reading overlap; but no further than kMostAhead runs ahead, and with a
  // wait where the worker needs everything carried out.
  if (!wait && desk_->mailbox.waiting() <= kMostAhead) {
    if (SendNotifyMessageA(main_, kWorkerMail, desk_->id, 0)) return;
  } else {
    SendMessageA(main_, kWorkerMail, desk_->id, 0);
  }
  // Whatever is still there found no window to take it.
  desk_->mailbox.takeAll();
}

void MainWindowCarrier::showWorkerMessage(const std::string& text) {
  showMessageBox(nullptr, text.c_str(), kWorkerBoxTitle, MB_OK);
}

}  // namespace vorlix
