// A start with files: the paths of this process's command line, and handing them over to a main
// window of ours that is already open for the same user on the same desktop (app/hand_over.h has
// the message).
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/win32/handle.h"
#include "engine/file_path.h"

namespace vorlix {

// The main window's class, by which a new start finds it.
constexpr char kMainWindowClass[] = "Vorlix.MainWindow";
// How long a new start waits for the open window to take its files.
constexpr UINT kHandOverTimeoutMs = 5000;
// How long a start with files waits for its turn (see StartTurn).
constexpr DWORD kStartTurnWaitMs = 15000;

// The full paths named on this process's command line, in their order, against the current
// folder.
std::vector<std::u16string> commandLinePaths();
// The same for a command line as GetCommandLineW gives it (the program's name first) and a
// current folder.
std::vector<std::u16string> commandLinePaths(const wchar_t* commandLine,
                                             std::wstring_view currentFolder);
// The current folder, of any length; empty when it cannot be read.
std::wstring currentFolder();

// Batch members as a drop gives them: each exact path with its ANSI text.
std::vector<BatchMember> batchMembersOf(const std::vector<std::u16string>& paths);

// A top-level window of this class on this thread's desktop that belongs to another process of
// the same user; null when there is none. A window whose owner cannot be checked is not taken.
HWND findOpenMainWindow(const char* className = kMainWindowClass);

enum class HandOverResult {
  Delivered,  // the window answered that it took the paths
  NoWindow,   // there is no such window (any more)
  NoAnswer,   // no answer in time, or the window's thread is hung
  Refused,    // it answered no, the system did not let the message through, or the paths are
              // ones the receiver refuses (none, an empty one, a lone surrogate, too many)
};

// Hands the paths over in one WM_COPYDATA, first letting the window's process come to the front.
HandOverResult handOverTo(HWND window, const std::vector<std::u16string>& paths,
                          UINT timeoutMs = kHandOverTimeoutMs);
// findOpenMainWindow, then handOverTo; NoWindow when there is none.
HandOverResult handOverToOpenWindow(const std::vector<std::u16string>& paths,
                                    UINT timeoutMs = kHandOverTimeoutMs);

// For the main window's WM_COPYDATA (lParam, which may be null): the paths that a new start
// handed over, checked as a whole; nothing for any other block. Valid after the message is
// answered, unlike the block.
std::optional<std::vector<std::u16string>> handedOverPaths(const COPYDATASTRUCT* data);

// Starts with files take turns, from their look for an open window until their own window can
// be found, so that files sent at once (Explorer starts a process for each of them) come to one
// window. A turn is waited for at most waitMs; a start goes on without one after that.
class StartTurn {
 public:
  explicit StartTurn(DWORD waitMs = kStartTurnWaitMs);
  ~StartTurn() { end(); }
  StartTurn(const StartTurn&) = delete;
  StartTurn& operator=(const StartTurn&) = delete;
  bool held() const { return held_; }
  // This start's window is made, or will not be: the next start may look. On the same thread.
  void end();

 private:
  KernelHandle turn_;  // a mutex of this user's in this session
  bool held_ = false;
};

// The receiver of a hand-over comes to the front: restored when minimised, and its open modal
// window (About, a box) in front when there is one.
void bringToFront(HWND window);

}  // namespace vorlix
