// Start-up, the end, and the commands that the main window dispatches.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>

#include "app/win32/batches.h"
#include "app/win32/main_window.h"
#include "export/win32/exports.h"

namespace vorlix {

class Application : public MainWindow::Handler {
 public:
  // `quit` ends the process; tests hand in their own, and their own high-contrast mode.
  explicit Application(HINSTANCE instance, std::function<void()> quit = {},
                       HighContrastQuery highContrast = &systemHighContrast);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Creates the main window and shows it; false when it cannot be made.
  bool create(int show);
  // Start-up as a whole: create, then the message loop; returns the exit code.
  int run(int show);

  MainWindow& mainWindow() { return main_; }
  Batches& batches() { return batches_; }
  Exports& exports() { return *exports_; }

  void dispatch(Command command) override;
  // The end: nothing is asked or waited for; running workers, and the lists they own, end with
  // the process.
  void quit() override;
  void openFileIntake();

  // The error box when the main window cannot be made; returns the exit code -1.
  static int startupFailed();

 private:
  HINSTANCE instance_;
  std::function<void()> quit_;
  HighContrastQuery highContrast_;
  MainWindow main_;
  Batches batches_;
  std::unique_ptr<Exports> exports_;  // made with the main window
};

}  // namespace vorlix
