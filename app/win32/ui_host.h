// The batch worker's host: every request is sent to the main window and carried out there, on
// the user interface thread, in order. A main window that is gone takes nothing.
#pragma once
#include <windows.h>

#include "engine/batch_host.h"

namespace vorlix {

class UiBatchHost : public BatchHost {
public:
  explicit UiBatchHost(HWND mainWindow) : main_(mainWindow) {}

  int appendRow() override;
  void setCell(int row, ResultColumn column, const std::string& text) override;
  void setStatus(const std::string& text) override;
  void setStep(const std::string& text) override;
  void setBar(ProgressBar bar, int position) override;
  WindowRef fileProgressWindow() override { return kFileBarRef; }
  void setPosition(WindowRef window, int percent) override;
  void closeProgress() override;
  void showWorkerMessage(const std::string& text) override;

  // The worker never holds the bar's own handle: the progress window may be gone or made anew.
  static constexpr WindowRef kFileBarRef = 1;

private:
  HWND main_;
};

}  // namespace vorlix
