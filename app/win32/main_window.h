// The program's one main window: the tool bar, the result list and the status bar, file drops,
// the row menu, and the wake-ups of the batches' workers.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/check_tally.h"
#include "app/win32/clipboard_matches.h"
#include "app/win32/commands.h"
#include "app/win32/open_dialog.h"
#include "app/win32/result_list.h"
#include "app/win32/status_bar.h"
#include "app/win32/tool_bar.h"
#include "base/geometry.h"
#include "base/win32/high_contrast.h"
#include "base/win32/window.h"
#include "engine/file_path.h"
#include "windows/win32/progress_window.h"

namespace vorlix {

class MainWindow : public Window<MainWindow> {
 public:
  enum ControlId { kListId = 201, kStatusId = 202, kToolBarId = 203 };

  struct Events {
    // One drop's files, in the order the drop lists them; also the files that a new start
    // handed over.
    std::function<void(std::vector<BatchMember> members)> filesDropped;
    std::function<void()> closeRequested;
    std::function<void(Command)> command;
    // kBatchReports with the batch's number, and the batches' tick.
    std::function<void(WPARAM id)> batchReports;
    std::function<void()> batchTick;
  };

  explicit MainWindow(HINSTANCE instance, HighContrastQuery highContrast = &systemHighContrast);
  ~MainWindow();

  // Creates the window and its controls, runs the created and resize steps; not shown yet.
  bool create(Events events);
  // Shows it with the focus in the list, so that the arrows work at once.
  void show(int how);
  UINT dpi() const { return dpi_; }

  HWND list() const { return list_.window(); }
  HWND statusBar() const { return status_.window(); }
  HWND toolBar() const { return toolBar_.window(); }
  ResultList& table() { return list_; }
  const ResultList& table() const { return list_; }
  CheckTally& checks() { return checks_; }
  ClipboardMatches& matches() { return matches_; }
  ProgressWindow& progress() { return *progress_; }
  OpenDialog& openDialog() { return openDialog_; }

  void setPaneText(int pane, const std::string& text) { status_.setPaneText(pane, text); }
  std::string paneText(int pane) const { return status_.paneText(pane); }

 private:
  friend Window;
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool createControls();
  void resizeStep();
  // A move to a screen of another DPI: the controls, then the window at the suggested place.
  void onDpiChanged(UINT dpi, const WindowPlace& suggested);
  // The list's colours, again after the system's have changed (the progress window, a window of
  // its own, hears of it itself).
  void takeColours();
  void onActivate(bool active);
  // Shift+F10 or the menu key in the list: the row menu at the selected row, or at the list's
  // corner when none is.
  void openRowMenuByKey();
  void openRowMenu(POINT corner);
  void onDrop(HDROP drop);
  // A new start's files, handed over: a batch as for a drop.
  LRESULT onCopyData(const COPYDATASTRUCT* data);
  LRESULT onNotify(const NMHDR& header);
  void run(Command command);

  HINSTANCE instance_;
  HighContrastQuery highContrast_;
  UINT dpi_ = kLayoutDpi;
  HWND focus_ = nullptr;  // the control that had the focus when the window was last deactivated
  Events events_;
  ToolBar toolBar_;
  ResultList list_;
  StatusBar status_;
  OpenDialog openDialog_;
  std::unique_ptr<ProgressWindow> progress_;  // made with the window, which gets its close
  ClipboardMatches matches_{list_, status_};
  CheckTally checks_;
};

}  // namespace vorlix
