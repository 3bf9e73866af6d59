// The batch worker's host: its requests are held in runs (QueuedHost) and sent over to the main
// window, which carries them out on the user interface thread in order. A main window that is
// gone takes nothing.
#pragma once
#include <windows.h>

#include "app/queued_host.h"

namespace vorlix {

class MainWindowCarrier : public RequestCarrier {
 public:
  explicit MainWindowCarrier(HWND mainWindow) : main_(mainWindow) {}
  void carry(const std::vector<HostRequest>& requests, RowBook& rows) override;
  void showWorkerMessage(const std::string& text) override;

 private:
  HWND main_;
};

class UiBatchHost : public QueuedHost {
 public:
  // The worker never holds the bar's own handle: the progress window may be gone or made anew.
  static constexpr WindowRef kFileBarRef = 1;

  explicit UiBatchHost(HWND mainWindow) : QueuedHost(carrier_, kFileBarRef), carrier_(mainWindow) {}
  ~UiBatchHost() override { flush(); }  // while the carrier is still there
  UiBatchHost(const UiBatchHost&) = delete;
  UiBatchHost& operator=(const UiBatchHost&) = delete;

 private:
  MainWindowCarrier carrier_;
};

}  // namespace vorlix
