#include "app/win32/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include "app/check_summary.h"
#include "app/layout.h"
#include "app/texts.h"
#include "app/win32/batches.h"
#include "app/win32/dropped_files.h"
#include "app/win32/hand_over.h"
#include "app/win32/messages.h"
#include "app/win32/row_menu.h"
#include "base/win32/resources.h"
#include "engine/win32/win32_file_system.h"

namespace vorlix {
MainWindow::MainWindow(HINSTANCE instance) : instance_(instance), rows_(&systemLeadByte) {}

MainWindow::~MainWindow() {
  progress_.reset();
  destroyWindow();
}

bool MainWindow::create(Handler* handler, Batches* batches) {
  handler_ = handler;
  batches_ = batches;
  if (!registerClass(instance_, {kMainWindowClass, LoadCursor(nullptr, IDC_ARROW),
                                 reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                                 appIcon(instance_, false), appIcon(instance_, true)}))
    return false;
  const Point at = centredOn({GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                             {Layout::kWidth, Layout::kHeight});
  if (!createWindow(instance_, kMainWindowClass, kMainCaption,
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_APPWINDOW,
                    {at.x, at.y, Layout::kWidth, Layout::kHeight}, nullptr))
    return false;
  progress_ = std::make_unique<ProgressWindow>(instance_, window(), kProgressCloseDue);
  // Files dropped anywhere over the window, its controls included, arrive as
  // WM_DROPFILES.
  DragAcceptFiles(window(), TRUE);
  matches_.listen(window(), kClipboardTimer);
  showTallies();
  layOut();
  return true;
}

void MainWindow::showTallies() {
  // A pane's new text costs it a repaint: only a change is told.
  if (rows_.tallies() == shownTallies_) return;
  shownTallies_ = rows_.tallies();
  status_.setPaneText(1, tallyPaneText(shownTallies_));
}

void MainWindow::show(int how) {
  ShowWindow(window(), how);
  UpdateWindow(window());
}

bool MainWindow::createControls() {
  HWND self = window();
  if (!list_.create(self, instance_, kListId, Layout::kList)) return false;
  if (!toolBar_.create(self, instance_, kToolBarId)) return false;
  // Where a large system font makes the bar reach below 54, the list stays on top of its margin.
  SetWindowPos(list_.window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return status_.create(self, instance_, kStatusId);
}

void MainWindow::layOut() {
  status_.dock();
  toolBar_.dock();
  RECT client{};
  GetClientRect(window(), &client);
  const Size size = resultListSize({client.right - client.left, client.bottom - client.top});
  SetWindowPos(list_.window(), nullptr, Layout::kList.left, Layout::kList.top, size.width,
               size.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::onDrop(HDROP drop) {
  std::vector<BatchMember> members = droppedFiles(drop);
  DragFinish(drop);
  // A list, never a text split again: no name can bring in another path.
  if (!members.empty() && batches_) batches_->start(std::move(members));
}

LRESULT MainWindow::onCopyData(const COPYDATASTRUCT* data) {
  // Anyone may send this; only a whole hand-over of ours is taken, and copied out before the
  // sender is let go, which frees the block.
  std::optional<std::vector<std::u16string>> paths = handedOverPaths(data);
  if (!paths) return FALSE;
  ReplyMessage(TRUE);
  bringToFront(window());
  if (batches_) batches_->start(batchMembersOf(*paths));
  return TRUE;
}

void MainWindow::dispatch(std::optional<Command> command) {
  if (command && handler_) handler_->dispatch(*command);
}

LRESULT MainWindow::onNotify(const NMHDR& header) {
  if (header.hwndFrom == list_.window() && header.code == NM_RCLICK) {
    // The list has already selected the clicked row by itself.
    dispatch(showRowMenu(window()));
    return 0;
  }
  if (const auto answer = list_.onNotify(header)) return *answer;
  if (toolBar_.answerTip(header)) return 0;
  return byDefault(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return createControls() ? 0 : -1;
    case WM_SIZE:
      if (list_.window()) layOut();
      return 0;
    case WM_DROPFILES:
      onDrop(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_COPYDATA:
      return onCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_CLOSE:
      if (handler_) handler_->quit();
      return 0;
    case WM_NOTIFY:
      return onNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CLIPBOARDUPDATE:
      matches_.clipboardChanged();
      return 0;
    case WM_NOTIFYFORMAT: {
      // The list asks for the texts it paints in UTF-16, so a name the code page lacks shows
      // whole; its ANSI cells are converted on the way.
      char name[32] = {};
      if (lParam == NF_QUERY && GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name) &&
          lstrcmpiA(name, WC_LISTVIEWA) == 0)
        return NFR_UNICODE;
      break;
    }
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && reinterpret_cast<HWND>(lParam) == toolBar_.window()) {
        dispatch(toolBarCommand(LOWORD(wParam) - kFirstToolButtonId));
        return 0;
      }
      break;
    case kBatchReports:
      if (batches_) batches_->reportsWaiting(wParam);
      return 0;
    case WM_TIMER:
      if (wParam == kBatchTick) {
        if (batches_) batches_->tick();
        return 0;
      }
      if (wParam == kClipboardTimer) {
        matches_.onTimer();
        showTallies();
        return 0;
      }
      break;
    case kProgressCloseDue:
      if (progress_) progress_->closeDueArrived(static_cast<unsigned>(wParam));
      return 0;
  }
  return byDefault(message, wParam, lParam);
}

}  // namespace vorlix
