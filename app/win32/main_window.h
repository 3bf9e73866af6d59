// The program's one main window: the tool bar, the result list and the status bar, file drops,
// the row menu, and the wake-ups of the batches' workers.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>

#include "app/result_rows.h"
#include "app/win32/clipboard_matches.h"
#include "app/win32/command_table.h"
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

class Batches;

class MainWindow : public Window<MainWindow> {
 public:
  enum ControlId { kListId = 201, kStatusId = 202, kToolBarId = 203 };

  // What the tool bar's and the row menu's commands and a request to close start: the
  // application's, or a test's.
  class Handler {
   public:
    virtual void dispatch(Command command) = 0;
    virtual void quit() = 0;

   protected:
    ~Handler() = default;
  };

  explicit MainWindow(HINSTANCE instance, HighContrastQuery highContrast = &systemHighContrast);
  ~MainWindow();

  // Creates the window and its controls, takes drops and lays the window out; not shown yet.
  // A drop's files and those a new start hands over go to `batches` as one batch, in the order
  // they came, and so do the batches' wake-ups and tick. With no handler or no batches, those
  // do nothing.
  bool create(Handler* handler, Batches* batches);
  // Shows it with the focus in the list, so that the arrows work at once.
  void show(int how);
  UINT dpi() const { return dpi_; }

  HWND list() const { return list_.window(); }
  HWND statusBar() const { return status_.window(); }
  HWND toolBar() const { return toolBar_.window(); }
  ResultRows& rows() { return rows_; }
  const ResultRows& rows() const { return rows_; }
  ResultList& table() { return list_; }
  const ResultList& table() const { return list_; }
  ProgressWindow& progress() { return *progress_; }
  OpenDialog& openDialog() { return openDialog_; }

  void setPaneText(int pane, const std::string& text) { status_.setPaneText(pane, text); }
  // Pane 1 tells the rows' tallies as they are now.
  void showTallies();
  std::string paneText(int pane) const { return status_.paneText(pane); }

 private:
  friend Window;
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool createControls();
  // Docks the bars and fits the list into what is left of the client area.
  void layOut();
  // A move to a screen of another DPI: the controls, then the window at the suggested place.
  void onDpiChanged(UINT dpi, const WindowPlace& suggested);
  // The list's colours, again after the system's have changed (the progress window, a window of
  // its own, hears of it itself).
  void takeColours();
  void onActivate(bool active);
  void onDrop(HDROP drop);
  // A new start's files, handed over: a batch as for a drop.
  LRESULT onCopyData(const COPYDATASTRUCT* data);
  LRESULT onNotify(const NMHDR& header);
  void dispatch(std::optional<Command> command);

  HINSTANCE instance_;
  HighContrastQuery highContrast_;
  UINT dpi_ = kLayoutDpi;
  HWND focus_ = nullptr;  // the control that had the focus when the window was last deactivated
  Handler* handler_ = nullptr;
  Batches* batches_ = nullptr;
  ToolBar toolBar_;
  ResultRows rows_;
  ResultList list_{rows_};
  StatusBar status_;
  OpenDialog openDialog_;
  std::unique_ptr<ProgressWindow> progress_;  // made with the window, which gets its close
  ClipboardMatches matches_{rows_, list_};
  Tallies shownTallies_;  // what pane 1 tells
};

}  // namespace vorlix
