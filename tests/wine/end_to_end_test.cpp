// One session with the real Vorlix.exe, driven from outside as a user would: drop files, pick
// a row, run every row-menu command and tool bar button, check the clipboard and the log file,
// open and close About, and end with Esc.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>
#include <wincrypt.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/win32/commands.h"
#include "harness.h"
#include "support/export_texts.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

using test::pattern;
using test::systemDigest;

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
                      SMTO_ABORTIFHUNG, 2000, &ignored);
  return text;
}

bool waitFor(const std::function<bool()>& done, int timeoutMs = 15000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
    Sleep(20);
  }
  return true;
}

// The program under test may still hold the clipboard for a moment.
std::string clipboardText() { return test::clipboardText(50); }

struct Box {
  std::string title, text;
};

// Waits for a message box of the program, reads it and presses OK.
Box takeBox(DWORD pid) {
  HWND box = test::findWindowOf(pid, "#32770", 10000);
  if (!box) return {"<none>", ""};
  Box seen{textOf(box), textOf(GetDlgItem(box, 0xFFFF))};
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  waitFor([&] { return !IsWindow(box); }, 5000);
  return seen;
}

// Right-clicks a row and chooses the menu item `item` (0-based, separators skipped by the keys).
void chooseFromRowMenu(DWORD pid, HWND list, POINT at, int item) {
  POINT screen = at;
  ClientToScreen(list, &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageA(list, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  HWND popup = test::findWindowOf(pid, "#32768", 5000);
  ASSERT_NE(popup, nullptr);
  for (int i = 0; i <= item; ++i) PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(EndToEnd, ASessionWithTheRealProgram) {
  test::TempFolder folder;
  struct File {
    std::string name, content;
  };
  const File files[] = {{test::kChineseTxt, "hello"}, {"data.bin", pattern(5 * 1048576 + 7, 3)}};
  std::vector<std::string> paths;
  for (const auto& f : files) paths.push_back(folder.file(f.name, f.content));
  const std::string sub = folder.path() + "\\folder";
  CreateDirectoryA(sub.c_str(), nullptr);

  auto record = [&](int i) {
    return test::expectedRecord({files[i].name, systemDigest(files[i].content, CALG_MD5),
                                 systemDigest(files[i].content, CALG_SHA1),
                                 std::to_string(files[i].content.size()),
                                 test::modifiedTextOf(paths[i]), paths[i]});
  };

  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string line = "\"" + test::programFolder() + "Vorlix.exe\"";
  ASSERT_TRUE(
      CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  const DWORD pid = pi.dwProcessId;
  HWND main = test::findWindowOf(pid, "Vorlix.MainWindow");
  ASSERT_NE(main, nullptr);
  HWND list = FindWindowExA(main, nullptr, WC_LISTVIEWA, nullptr);
  HWND status = FindWindowExA(main, nullptr, STATUSCLASSNAMEA, nullptr);
  HWND toolBar = FindWindowExA(main, nullptr, TOOLBARCLASSNAMEA, nullptr);
  ASSERT_TRUE(list && status && toolBar);

  // Drop two files and a folder; the progress window comes and goes.
  ASSERT_TRUE(dropInto(pi.hProcess, main, {paths[0], sub, paths[1]}));
  EXPECT_TRUE(waitFor([&] { return textOf(status) == gbk(u8"检测完成"); }));
  EXPECT_TRUE(waitFor([&] { return !test::findWindowOf(pid, "Vorlix.ProgressWindow", 0); }));

  RECT header{};
  GetWindowRect(FindWindowExA(list, nullptr, WC_HEADERA, nullptr), &header);
  const POINT firstRow{60, (header.bottom - header.top) + 8};
  const POINT secondRow{60, firstRow.y + 17};

  // The row menu: 复制MD5, 复制SHA1, 复制本行, 复制为RUXA格式 on the second row.
  chooseFromRowMenu(pid, list, secondRow, 0);
  Box box = takeBox(pid);
  EXPECT_EQ(box.title, gbk(u8"提示"));
  EXPECT_EQ(box.text, gbk(u8"复制完成: ") + systemDigest(files[1].content, CALG_MD5));
  EXPECT_EQ(clipboardText(), systemDigest(files[1].content, CALG_MD5));

  chooseFromRowMenu(pid, list, firstRow, 1);
  box = takeBox(pid);
  EXPECT_EQ(box.text, gbk(u8"复制完成: ") + systemDigest(files[0].content, CALG_SHA1));
  EXPECT_EQ(clipboardText(), systemDigest(files[0].content, CALG_SHA1));

  chooseFromRowMenu(pid, list, firstRow, 2);
  box = takeBox(pid);
  EXPECT_EQ(box.title, gbk(u8"复制完成"));
  EXPECT_EQ(box.text, record(0));
  EXPECT_EQ(clipboardText(), record(0));

  chooseFromRowMenu(pid, list, firstRow, 3);
  box = takeBox(pid);
  const std::string ruxa =
      systemDigest(files[0].content, CALG_MD5) + gbk(u8"|无动作|进程MD5|文件名,") + files[0].name;
  EXPECT_EQ(box.text, gbk(u8"复制完成，请在RUXA进程拦截，批量添加中添加粘贴即可。 \r\n") + ruxa);
  EXPECT_EQ(clipboardText(), ruxa);

  // 保存到文件: every row, in table order, beside the program.
  chooseFromRowMenu(pid, list, firstRow, 4);
  box = takeBox(pid);
  const std::string saved = gbk(u8"已保存数据到: \r\n");
  ASSERT_EQ(box.text.compare(0, saved.size(), saved), 0) << box.text;
  const std::string logPath = box.text.substr(saved.size());
  EXPECT_EQ(logPath.compare(0, test::programFolder().size(), test::programFolder()), 0) << logPath;
  EXPECT_EQ(readFile(logPath), record(0) + "\r\n" + record(1) + "\r\n");
  DeleteFileA(logPath.c_str());

  // The tool bar's 复制 copies the selected row: the first, clicked last.
  PostMessageA(main, WM_COMMAND, MAKEWPARAM(kFirstToolButtonId + 1, BN_CLICKED),
               reinterpret_cast<LPARAM>(toolBar));
  box = takeBox(pid);
  EXPECT_EQ(box.title, gbk(u8"复制完成"));
  EXPECT_EQ(clipboardText(), record(0));

  // About from the menu and from the tool bar: modal, closed by Esc and by its button.
  chooseFromRowMenu(pid, list, firstRow, 5);
  HWND about = test::findWindowOf(pid, "Vorlix.AboutWindow", 5000);
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(IsWindowEnabled(main));
  PostMessageA(about, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(waitFor([&] { return !IsWindow(about) && IsWindowEnabled(main); }, 5000));

  PostMessageA(main, WM_COMMAND, MAKEWPARAM(kFirstToolButtonId + 3, BN_CLICKED),
               reinterpret_cast<LPARAM>(toolBar));
  about = test::findWindowOf(pid, "Vorlix.AboutWindow", 5000);
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(IsWindowEnabled(main));
  PostMessageA(FindWindowExA(about, nullptr, "Button", nullptr), BM_CLICK, 0, 0);
  EXPECT_TRUE(waitFor([&] { return !IsWindow(about) && IsWindowEnabled(main); }, 5000));

  // Esc in the list ends the program with exit code 0.
  PostMessageA(list, WM_KEYDOWN, VK_ESCAPE, 0);
  DWORD code = 12345;
  if (WaitForSingleObject(pi.hProcess, 10000) == WAIT_OBJECT_0)
    GetExitCodeProcess(pi.hProcess, &code);
  else
    TerminateProcess(pi.hProcess, 1);
  EXPECT_EQ(code, 0u);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

}  // namespace
}  // namespace vorlix
