// The program's one main window: the tool bar, the result list and the status bar, file drops,
// the row menu, and the wake-ups of the batches' workers.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/result_rows.h"
#include "app/win32/clipboard_matches.h"
#include "app/win32/commands.h"
#include "app/win32/open_dialog.h"
#include "app/win32/result_list.h"
#include "app/win32/status_bar.h"
#include "app/win32/tool_bar.h"
#include "base/win32/window.h"
#include "engine/file_path.h"
#include "windows/win32/progress_window.h"

namespace vorlix {

class MainWindow : public Window<MainWindow> {
 public:
  struct Layout {
    static constexpr int kWidth = 884, kHeight = 365;
    static constexpr RECT kList = {3, 54, 3 + 870, 54 + 260};
  };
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

  explicit MainWindow(HINSTANCE instance);
  ~MainWindow();

  // Creates the window and its controls, runs the created and resize steps; not shown yet.
  bool create(Events events);
  void show(int how);

  HWND list() const { return list_.window(); }
  HWND statusBar() const { return status_.window(); }
  HWND toolBar() const { return toolBar_.window(); }
  ResultRows& rows() { return rows_; }
  const ResultRows& rows() const { return rows_; }
  ResultList& table() { return list_; }
  const ResultList& table() const { return list_; }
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
  void onDrop(HDROP drop);
  // A new start's files, handed over: a batch as for a drop.
  LRESULT onCopyData(const COPYDATASTRUCT* data);
  LRESULT onNotify(const NMHDR& header);
  void run(Command command);

  HINSTANCE instance_;
  Events events_;
  ToolBar toolBar_;
  ResultRows rows_;
  ResultList list_{rows_};
  StatusBar status_;
  OpenDialog openDialog_;
  std::unique_ptr<ProgressWindow> progress_;  // made with the window, which gets its close
  ClipboardMatches matches_{rows_, list_, status_};
};

}  // namespace vorlix
