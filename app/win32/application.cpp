#include "app/win32/application.h"

#include <optional>

#include "app/texts.h"
#include "app/win32/hand_over.h"
#include "base/win32/message_box.h"
#include "base/win32/message_loop.h"
#include "base/win32/shell_folders.h"
#include "engine/win32/win32_file_system.h"
#include "windows/win32/about_window.h"

namespace vorlix {

Application::Application(HINSTANCE instance, std::function<void()> quit,
                         HighContrastQuery highContrast)
    : instance_(instance),
      quit_(std::move(quit)),
      highContrast_(std::move(highContrast)),
      main_(instance, highContrast_),
      batches_(main_) {}

int Application::startupFailed() {
  showMessageBox(nullptr, kStartupFailed, kErrorTitle, MB_OK | MB_ICONERROR);
  return -1;
}

bool Application::create(int show) {
  if (!main_.create(this, &batches_)) return false;
  exports_ = std::make_unique<Exports>(main_.table(), main_.window(), &systemLeadByte);
  main_.show(show);
  return true;
}

int Application::run(int show) {
  // A start with files (Send To, a drop onto the program's icon, Open with) gives them to the
  // window that is open already, if there is one and it takes them in time.
  const std::vector<std::u16string> paths = commandLinePaths();
  std::optional<StartTurn> turn;
  if (!paths.empty()) {
    turn.emplace();
    if (handOverToOpenWindow(paths) == HandOverResult::Delivered) return 0;
  }
  const bool created = create(show);
  turn.reset();  // before any box: the next start need not wait for this one's user
  if (!created) return startupFailed();
  if (!paths.empty()) batches_.start(batchMembersOf(paths));
  const bool never = false;
  runMessageLoop(never);
  quit();
  return 0;
}

void Application::dispatch(Command command) {
  switch (command) {
    case Command::Open:
      openFileIntake();
      break;
    case Command::CopyRow:
      exports_->copyRow();
      break;
    case Command::CopyMd5:
      exports_->copyMd5();
      break;
    case Command::CopySha1:
      exports_->copySha1();
      break;
    case Command::CopySha256:
      exports_->copySha256();
      break;
    case Command::CopySha512:
      exports_->copySha512();
      break;
    case Command::CopyRuxaLine:
      exports_->copyRuxaLine();
      break;
    case Command::SaveLog:
      exports_->saveLog();
      break;
    case Command::SaveChecksumFile:
      exports_->saveChecksumFile();
      break;
    case Command::About: {
      // Made anew for every opening; returns once it has closed.
      AboutWindow about(instance_, &openInBrowser, highContrast_);
      about.openModal(main_.window());
      break;
    }
  }
}

void Application::openFileIntake() {
  OpenDialog& dialog = main_.openDialog();
  dialog.setInitialFolder(desktopFolder());
  if (dialog.run(main_.window()))
    batches_.start({BatchMember{dialog.fileName(), FilePath(dialog.exactFileName())}});
}

void Application::quit() {
  if (quit_) {
    quit_();
    return;
  }
  ExitProcess(0);
}

}  // namespace vorlix
