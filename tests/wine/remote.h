// Helpers for driving the real Vorlix.exe from outside, as a user and the shell would.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/win32/command_table.h"
#include "harness.h"

namespace vorlix::test {

// Vorlix.exe started from the test's folder, with its main window and controls found; ended at
// the latest by the destructor, which waits until it has gone, so that its window meets no later
// test.
class RealProgram {
 public:
  // arguments: what follows the program's quoted name on its command line; currentFolder: the
  // folder it starts in (the test's own when empty).
  explicit RealProgram(const std::wstring& arguments = {}, const std::wstring& currentFolder = {});
  ~RealProgram();
  RealProgram(const RealProgram&) = delete;
  RealProgram& operator=(const RealProgram&) = delete;
  bool started() const { return main && list && status && toolBar; }
  // The exit code once it has ended, or -999 when it runs on past timeoutMs.
  DWORD exitCode(int timeoutMs = kPatienceMs);

  PROCESS_INFORMATION process{};
  DWORD pid = 0;
  HWND main = nullptr, list = nullptr, status = nullptr, toolBar = nullptr;
};

// A drop as the shell hands it to another process: the DROPFILES block lives in the receiver.
bool dropInto(HANDLE process, HWND window, const std::vector<std::string>& paths);
// WM_GETTEXT crosses process boundaries; for a status bar it gives pane 0.
std::string textOf(HWND window);
// Polls without pumping: for windows of other processes.
bool waitFor(const std::function<bool()>& done, int timeoutMs = kPatienceMs);
// The rows a list view shows, in any process.
int rowsShown(HWND list);
// The text of a status bar's pane in another process, read through memory of that process.
std::string paneTextOf(HANDLE process, HWND status, int pane);
// The text of a list view's cell in another process, read the same way.
std::string cellTextOf(HANDLE process, HWND list, int row, int column);
// The top-level windows of this class on the desktop, of any process.
int windowsOfClass(const char* className);

struct Box {
  std::string title, text;
};
// Waits for a message box of the program, reads it and presses OK.
Box takeBox(DWORD pid);
// Right-clicks a row and chooses the menu item `item` (0-based, separators skipped by the keys).
void chooseFromRowMenu(DWORD pid, HWND list, POINT at, int item);
// The item of a command in the row menu, as chooseFromRowMenu counts them.
inline int rowMenuItemOf(Command command) {
  int item = 0;
  for (const MenuEntry& entry : kRowMenu) {
    if (!entry.caption) continue;
    if (entry.command == command) return item;
    ++item;
  }
  return -1;
}
std::string readFile(const std::string& path);
// The text of a file that a script ends with a line of its own (its exit code, "0\n"), once that
// line is whole; empty when it is not there in time.
std::string lineWrittenTo(const std::string& path, int timeoutMs = kPatienceMs);

// The start of a Unix command line that drops files on window through our X drag source
// (tools/xdnd-drop, which tools/test names in VORLIX_XDND_DROP); the paths follow it. The drag
// source waits for the window to be mapped and to take drops. Empty when there is no drag source
// or no X window.
std::string dragSourceFor(HWND window);

}  // namespace vorlix::test
