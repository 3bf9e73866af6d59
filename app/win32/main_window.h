// The program's one main window: the tool bar, the result list and the status bar, file drops,
// the row menu, and the requests that worker threads send over to the user interface thread.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/win32/clipboard_matches.h"
#include "app/win32/commands.h"
#include "app/win32/open_dialog.h"
#include "app/win32/request_runner.h"
#include "app/win32/result_list.h"
#include "app/win32/status_bar.h"
#include "app/win32/tool_bar.h"
#include "base/win32/window.h"
#include "engine/file_path.h"
#include "windows/win32/progress_window.h"

namespace vorlix {

class MainWindow : public Window<MainWindow>, public ResultTable {
 public:
  struct Layout {
    static constexpr int kWidth = 884, kHeight = 365;
    static constexpr RECT kList = {3, 54, 3 + 870, 54 + 260};
  };
  enum ControlId { kListId = 201, kStatusId = 202, kToolBarId = 203 };

  struct Events {
    // One drop's files, in the order the drop lists them.
    std::function<void(std::vector<BatchMember> members)> filesDropped;
    std::function<void()> closeRequested;
    std::function<void(Command)> command;
  };

  explicit MainWindow(HINSTANCE instance);
  ~MainWindow();

  // Creates the window and its controls, runs the created and resize steps; not shown yet.
  bool create(Events events);
  void show(int how);

  HWND list() const { return list_.window(); }
  HWND statusBar() const { return status_.window(); }
  HWND toolBar() const { return toolBar_.window(); }
  ResultList& table() { return list_; }
  ProgressWindow& progress() { return *progress_; }
  OpenDialog& openDialog() { return openDialog_; }

  // The table's operations, on the user interface thread.
  int appendRow() { return list_.appendRow(); }
  void setCell(int row, ResultColumn column, const std::string& text) {
    list_.setCell(row, column, text);
  }
  std::string cellText(int row, ResultColumn column) const override {
    return list_.cellText(row, column);
  }
  std::u16string exactCellText(int row, ResultColumn column) const override {
    return list_.exactCellText(row, column);
  }
  int rowCount() const override { return list_.rowCount(); }
  int selectedRow() const override { return list_.selectedRow(); }
  void setPaneText(int pane, const std::string& text) { status_.setPaneText(pane, text); }
  std::string paneText(int pane) const { return status_.paneText(pane); }

  // The running batches, whose workers send their runs here (see RequestRunner).
  std::shared_ptr<WorkerDesk> openDesk() { return requests_->openDesk(); }
  void closeDesk(const WorkerDesk& desk) { requests_->closeDesk(desk); }
  size_t runningBatches() const { return requests_ ? requests_->running() : 0; }
  void watchRuns(RequestRunner::RunWatcher watcher) { requests_->watch(std::move(watcher)); }

 private:
  friend Window;
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool createControls();
  void resizeStep();
  void onDrop(HDROP drop);
  LRESULT onNotify(const NMHDR& header);
  void run(Command command);

  HINSTANCE instance_;
  Events events_;
  ToolBar toolBar_;
  ResultList list_;
  StatusBar status_;
  OpenDialog openDialog_;
  std::unique_ptr<ProgressWindow> progress_;  // made with the window, which gets its close
  std::unique_ptr<RequestRunner> requests_;
  ClipboardMatches matches_{list_, status_};
};

}  // namespace vorlix
