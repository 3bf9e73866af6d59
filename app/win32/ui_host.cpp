#include "app/win32/ui_host.h"

#include "app/messages.h"
#include "app/win32/main_window.h"

namespace vorlix {

int UiBatchHost::appendRow() {
  return static_cast<int>(SendMessageA(main_, kAppendRow, 0, 0)) - 1;
}

void UiBatchHost::setCell(int row, ResultColumn column, const std::string& text) {
  const CellUpdate update{column, &text};
  SendMessageA(main_, kSetCell, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&update));
}

void UiBatchHost::setStatus(const std::string& text) {
  SendMessageA(main_, kSetStatus, 0, reinterpret_cast<LPARAM>(&text));
}

void UiBatchHost::setStep(const std::string& text) {
  SendMessageA(main_, kSetStep, 0, reinterpret_cast<LPARAM>(&text));
}

void UiBatchHost::setBar(ProgressBar bar, int position) {
  SendMessageA(main_, kSetBar, static_cast<WPARAM>(bar), static_cast<LPARAM>(position));
}

void UiBatchHost::setPosition(WindowRef window, int percent) {
  if (window == kFileBarRef) setBar(ProgressBar::File, percent);
}

void UiBatchHost::closeProgress() { SendMessageA(main_, kCloseProgress, 0, 0); }

void UiBatchHost::showWorkerMessage(const std::string& text) {
  // No owner and no icon: the box blocks this worker only.
  MessageBoxA(nullptr, text.c_str(), "信息：", MB_OK);
}

}  // namespace vorlix
