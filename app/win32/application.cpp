#include "app/win32/application.h"

#include "app/win32/message_loop.h"

namespace vorlix {

Application::Application(HINSTANCE instance) : instance_(instance), main_(instance) {}

const char* Application::startupFailureText() {
  return "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n";
}

int Application::run(int show) {
  MainWindow::Events events;
  events.closeRequested = [this] { closeStep(); };
  if (!main_.create(std::move(events))) {
    MessageBoxA(nullptr, startupFailureText(), "错误", MB_OK | MB_ICONERROR);
    return -1;
  }
  main_.show(show);
  const bool never = false;
  runMessageLoop(never);
  closeStep();
}

void Application::exitStep() {}

void Application::closeStep() {
  exitStep();
  // Nothing is asked or waited for: running workers end with the process.
  ExitProcess(0);
}

}  // namespace vorlix
