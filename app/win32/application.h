// Start-up, the close step, and the commands that the main window dispatches.
#pragma once
#include <windows.h>

#include "app/win32/main_window.h"

namespace vorlix {

class Application {
public:
  explicit Application(HINSTANCE instance);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Creates and shows the main window and runs the message loop; returns the exit code.
  int run(int show);

  static const char* startupFailureText();

private:
  void exitStep();
  [[noreturn]] void closeStep();

  HINSTANCE instance_;
  MainWindow main_;
};

}  // namespace vorlix
