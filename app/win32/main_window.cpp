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
#include "base/win32/dpi.h"
#include "base/win32/resources.h"
#include "engine/win32/win32_file_system.h"  // systemLeadByte

namespace vorlix {
namespace {

RECT rectOf(const WindowPlace& place) {
  return {place.x, place.y, place.x + place.width, place.y + place.height};
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, HighContrastQuery highContrast)
    : instance_(instance), highContrast_(std::move(highContrast)), rows_(&systemLeadByte) {}

MainWindow::~MainWindow() {
  progress_.reset();
  destroyWindow();
}

bool MainWindow::create(Handler* handler, Batches* batches) {
  handler_ = handler;
  batches_ = batches;
  // The window stands on the primary screen, whose DPI the system's is.
  const UINT dpi = systemDpi();
  if (!registerClass(instance_, {kMainWindowClass, LoadCursor(nullptr, IDC_ARROW),
                                 reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                                 appIcon(instance_, false, dpi), appIcon(instance_, true, dpi)}))
    return false;
  if (!createWindow(instance_, kMainWindowClass, kMainCaption,
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_APPWINDOW,
                    centredAtDpi(MainLayout::kWindow, dpi), nullptr))
    return false;
  // A primary screen whose scale changed since the user logged on has a DPI of its own.
  if (dpi_ != dpi) onDpiChanged(dpi_, centredAtDpi(MainLayout::kWindow, dpi_));
  progress_ =
      std::make_unique<ProgressWindow>(instance_, window(), kProgressCloseDue, highContrast_);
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
  SetFocus(list_.window());
  UpdateWindow(window());
}

bool MainWindow::createControls() {
  HWND self = window();
  dpi_ = windowDpi(self);
  const WindowPlace list = atDpi({MainLayout::kListAt.x, MainLayout::kListAt.y,
                                  MainLayout::kList.width, MainLayout::kList.height},
                                 dpi_);
  if (!list_.create(self, instance_, kListId, rectOf(list), dpi_)) return false;
  if (!toolBar_.create(self, instance_, kToolBarId, dpi_)) return false;
  // Where a large system font makes the bar reach below the list's top, the list stays on top
  // of its margin.
  SetWindowPos(list_.window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!status_.create(self, instance_, kStatusId, dpi_)) return false;
  takeColours();
  return true;
}

void MainWindow::layOut() {
  status_.dock();
  toolBar_.dock();
  RECT client{}, status{};
  GetClientRect(window(), &client);
  GetWindowRect(status_.window(), &status);
  MapWindowPoints(nullptr, window(), reinterpret_cast<POINT*>(&status), 2);
  const int dpi = static_cast<int>(dpi_);
  const Size size =
      resultListSize({client.right - client.left, client.bottom - client.top}, dpi, status.top);
  const Point at = atDpi(MainLayout::kListAt, dpi);
  placeWindow(list_.window(), {at.x, at.y, size.width, size.height});
}

void MainWindow::onDpiChanged(UINT dpi, const WindowPlace& suggested) {
  dpi_ = dpi;
  list_.setDpi(dpi);
  toolBar_.setDpi(dpi);
  status_.setDpi(dpi);
  setAppIcons(window(), instance_, dpi);
  // The controls are laid out again, even when the size stays.
  placeWindow(window(), suggested);
  layOut();
}

void MainWindow::takeColours() { list_.setHighContrast(highContrast_ && highContrast_()); }

void MainWindow::onActivate(bool active) {
  if (!active) {
    HWND focus = GetFocus();
    if (focus && IsChild(window(), focus)) focus_ = focus;
    return;
  }
  // Back to the control that had the focus, at first the list: the keys work at once.
  SetFocus(focus_ && IsChild(window(), focus_) ? focus_ : list_.window());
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
    POINT pointer{};
    GetCursorPos(&pointer);
    const int offset = atDpi(MainLayout::kMenuOffset, static_cast<int>(dpi_));
    dispatch(showRowMenu(window(), {pointer.x + offset, pointer.y + offset}));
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
    case WM_DPICHANGED:
      onDpiChanged(HIWORD(wParam), WindowPlace::of(*reinterpret_cast<const RECT*>(lParam)));
      return 0;
    case WM_ACTIVATE:
      if (HIWORD(wParam)) break;  // minimised: no control takes the focus
      onActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_CONTEXTMENU:
      // The keys' menu (at -1, -1); a click's has been shown on NM_RCLICK.
      if (reinterpret_cast<HWND>(wParam) == list_.window() &&
          static_cast<short>(LOWORD(lParam)) == -1 && static_cast<short>(HIWORD(lParam)) == -1) {
        dispatch(showRowMenu(window(), list_.menuCorner()));
        return 0;
      }
      break;
    case WM_SYSCOLORCHANGE:
      // Common controls learn of new colours from their parent.
      for (HWND control : {list_.window(), toolBar_.window(), status_.window()})
        SendMessageA(control, WM_SYSCOLORCHANGE, wParam, lParam);
      takeColours();
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETHIGHCONTRAST) takeColours();
      break;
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
