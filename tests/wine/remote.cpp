#include "remote.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "harness.h"

namespace vorlix::test {

RealProgram::RealProgram(const std::wstring& arguments, const std::wstring& currentFolder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring line = L"\"" + wideOf(programFolder()) + L"Vorlix.exe\"";
  if (!arguments.empty()) line += L" " + arguments;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      currentFolder.empty() ? nullptr : currentFolder.c_str(), &startup, &process))
    return;
  pid = process.dwProcessId;
  main = findWindowOf(pid, "Vorlix.MainWindow");
  if (!main) return;
  list = FindWindowExA(main, nullptr, WC_LISTVIEWA, nullptr);
  status = FindWindowExA(main, nullptr, STATUSCLASSNAMEA, nullptr);
  toolBar = FindWindowExA(main, nullptr, TOOLBARCLASSNAMEA, nullptr);
}

RealProgram::~RealProgram() {
  if (!process.hProcess) return;
  if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, kPatienceMs), WAIT_OBJECT_0)
        << "Vorlix.exe did not end";
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

DWORD RealProgram::exitCode(int timeoutMs) {
  DWORD code = static_cast<DWORD>(-999);
  if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &code);
  return code;
}

// A drop as the shell hands it to another process: the DROPFILES block lives in the receiver.
bool dropInto(HANDLE process, HWND window, const std::vector<std::string>& paths) {
  std::string block(sizeof(DROPFILES), '\0');
  auto* header = reinterpret_cast<DROPFILES*>(&block[0]);
  header->pFiles = sizeof(DROPFILES);
  header->pt = {20, 80};
  for (const auto& p : paths) block += p + '\0';
  block += '\0';
  void* remote =
      VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remote || !WriteProcessMemory(process, remote, block.data(), block.size(), nullptr))
    return false;
  return PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0) != 0;
}

// WM_GETTEXT crosses process boundaries; for a status bar it gives pane 0.
std::string textOf(HWND window) {
  char text[4096] = {};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, kPatienceMs, &ignored);
  return text;
}

std::string paneTextOf(HANDLE process, HWND status, int pane) {
  constexpr SIZE_T kRoom = 4096;
  void* remote = VirtualAllocEx(process, nullptr, kRoom, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remote) return "<no memory>";
  std::string text(kRoom, '\0');
  WriteProcessMemory(process, remote, text.data(), kRoom, nullptr);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(status, SB_GETTEXTA, pane, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG,
                      kPatienceMs, &ignored);
  ReadProcessMemory(process, remote, text.data(), kRoom - 1, nullptr);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  text.resize(strlen(text.c_str()));
  return text;
}

std::string cellTextOf(HANDLE process, HWND list, int row, int column) {
  constexpr SIZE_T kRoom = 4096;
  // The item and, after it, the room for its text, in the list's own process.
  char* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, sizeof(LVITEMA) + kRoom,
                                                   MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (!remote) return "<no memory>";
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = remote + sizeof item;
  item.cchTextMax = static_cast<int>(kRoom);
  WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
  DWORD_PTR length = 0;
  SendMessageTimeoutA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote),
                      SMTO_ABORTIFHUNG, kPatienceMs, &length);
  std::string text(kRoom, '\0');
  ReadProcessMemory(process, remote + sizeof item, text.data(), kRoom - 1, nullptr);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  text.resize(strlen(text.c_str()));
  return text;
}

int windowsOfClass(const char* className) {
  int count = 0;
  for (HWND w = nullptr; (w = FindWindowExA(nullptr, w, className, nullptr));) ++count;
  return count;
}

int rowsShown(HWND list) {
  DWORD_PTR rows = 0;
  if (!SendMessageTimeoutA(list, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, kPatienceMs, &rows))
    return -1;
  return static_cast<int>(rows);
}

bool waitFor(const std::function<bool()>& done, int timeoutMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
    Sleep(20);
  }
  return true;
}

// Waits for a message box of the program, reads it and presses OK.
Box takeBox(DWORD pid) {
  HWND box = test::findWindowOf(pid, "#32770");
  if (!box) return {"<none>", ""};
  Box seen{textOf(box), textOf(GetDlgItem(box, 0xFFFF))};
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(waitFor([&] { return !IsWindow(box); })) << "the box stayed";
  return seen;
}

// Right-clicks a row and chooses the menu item `item` (0-based, separators skipped by the keys).
void chooseFromRowMenu(DWORD pid, HWND list, POINT at, int item) {
  POINT screen = at;
  ClientToScreen(list, &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageA(list, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  HWND popup = test::findWindowOf(pid, "#32768");
  ASSERT_NE(popup, nullptr);
  for (int i = 0; i <= item; ++i) PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string lineWrittenTo(const std::string& path, int timeoutMs) {
  std::string text;
  // The shell makes the file before it writes the line.
  waitFor(
      [&] {
        text = readFile(path);
        return !text.empty() && text.back() == '\n';
      },
      timeoutMs);
  return !text.empty() && text.back() == '\n' ? text : std::string();
}

std::string dragSourceFor(HWND window) {
  const char* dropper = std::getenv("VORLIX_XDND_DROP");
  if (!dropper || !*dropper) return {};
  // Wine names a top-level window's X window in a property of its own.
  const auto xWindow = reinterpret_cast<ULONG_PTR>(GetPropA(window, "__wine_x11_whole_window"));
  if (!xWindow) return {};
  // In double quotes, which both the shell and Wine's start of a Unix program take.
  return "\"" + std::string(dropper) + "\" --window " + std::to_string(xWindow) + " --wait " +
         std::to_string(kPatienceMs / 1000);
}

}  // namespace vorlix::test
