// The program's one main window: the result list, the status bar, file drops, and the requests
// that worker threads send over to the user interface thread.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/queued_host.h"
#include "app/texts.h"
#include "app/win32/commands.h"
#include "app/win32/open_dialog.h"
#include "base/win32/handle.h"
#include "base/win32/window.h"
#include "export/result_table.h"
#include "windows/win32/progress_window.h"

namespace vorlix {

class MainWindow : public ResultTable {
 public:
  struct Layout {
    static constexpr int kWidth = 884, kHeight = 365;
    static constexpr int kListLeft = 3, kListTop = 54, kListWidth = 870, kListHeight = 260;
    static constexpr int kPaneEdges[2] = {600, 1880};
    struct Column {
      const char* caption;
      int width;
    };
    static constexpr Column kColumns[kResultColumnCount] = {
        {kColumnName, 120}, {kColumnMd5, 220},      {kColumnSha1, 260},
        {kColumnSize, 80},  {kColumnModified, 130}, {kColumnPath, 180},
    };
  };
  enum ControlId { kListId = 201, kStatusId = 202, kToolBarId = 203 };

  struct Events {
    std::function<void(const std::string& pathList)> filesDropped;
    std::function<void()> closeRequested;
    std::function<void(Command)> command;
    std::function<void(LPARAM)> batchEnded;
  };

  explicit MainWindow(HINSTANCE instance);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates the window and its controls, runs the created and resize steps; not shown yet.
  bool create(Events events);
  void show(int how);

  HWND window() const { return window_.get(); }
  HWND list() const { return list_; }
  HWND statusBar() const { return status_; }
  HWND toolBar() const { return toolBar_; }
  ProgressWindow& progress() { return *progress_; }
  OpenDialog& openDialog() { return openDialog_; }

  // Table operations, on the user interface thread.
  int appendRow();
  void setCell(int row, ResultColumn column, const std::string& text);
  std::string cellText(int row, ResultColumn column) const override;
  int rowCount() const override;
  int selectedRow() const override;
  void setPaneText(int pane, const std::string& text);
  std::string paneText(int pane) const;
  // A worker's run of requests, in order; the rows it appends go into the worker's book.
  void carryOut(const std::vector<HostRequest>& requests, RowBook& rows);

 private:
  template <class Owner>
  friend LRESULT CALLBACK routeToOwner(HWND, UINT, WPARAM, LPARAM);
  void attached(HWND window);
  void detached();
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool createControls();
  void createdStep();
  void resizeStep();
  void onDrop(HDROP drop);
  void onRowMenu();
  LRESULT onNotify(const NMHDR& header);
  int addRow();
  bool storeCell(int row, ResultColumn column, const std::string& text);
  const std::string& cell(int row, int column) const;  // empty outside the table
  int findRow(const std::string& text, int start, UINT flags) const;
  void listChanged(int row);
  void syncList();
  void holdPaint(HWND control);
  void startHolding();
  // Paints what was held; the list only once kListCatchUpMs have passed since it last caught
  // up, unless wholeList.
  void releasePaint(bool wholeList = false);

  HINSTANCE instance_;
  Events events_;
  WindowHandle window_;
  HWND list_ = nullptr;  // children go with the window
  // The table itself. The list is an owner-data list view: it shows these rows and asks for
  // the texts of those it paints.
  std::vector<std::array<std::string, kResultColumnCount>> rows_;
  size_t listCount_ = 0;                          // rows the list has been told of
  int listDirtyFirst_ = -1, listDirtyLast_ = -1;  // rows changed since the list was last synced
  bool listDue_ = false;                          // the list catches up at a coming repaint
  DWORD listSyncedAt_ = 0;
  HWND status_ = nullptr;
  HWND toolBar_ = nullptr;
  ImageListHandle toolImages_;
  std::wstring tipBuffer_;  // the tip handed to a Unicode tooltip stays here
  FontHandle listFont_;
  IconHandle bigIcon_, smallIcon_;
  OpenDialog openDialog_;
  std::unique_ptr<ProgressWindow> progress_;
  // While a worker's runs stream in, the controls they change repaint once a period rather
  // than at every change: under Wine a repaint costs milliseconds, a change microseconds.
  static constexpr UINT kRepaintPeriodMs = 100;
  static constexpr UINT kListCatchUpMs = 250;
  static constexpr UINT_PTR kRepaintTimer = 1;
  DWORD lastRunAt_ = 0;
  DWORD heldAt_ = 0;
  bool streaming_ = false;
  bool holding_ = false;  // the repaint timer runs
  std::vector<HWND> paintHeld_;
};

}  // namespace vorlix
