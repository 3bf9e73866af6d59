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

#include "app/win32/command_table.h"
#include "harness.h"
#include "remote.h"
#include "support/export_texts.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

using test::pattern;
using test::systemDigest;

using test::Box;
using test::chooseFromRowMenu;
using test::dropInto;
using test::readFile;
using test::takeBox;
using test::textOf;
using test::waitFor;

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

  test::RealProgram program;
  ASSERT_TRUE(program.started());
  const DWORD pid = program.pid;
  const PROCESS_INFORMATION& pi = program.process;
  HWND main = program.main, list = program.list, status = program.status, toolBar = program.toolBar;

  // A digest copied from elsewhere (this program) before the drop.
  ASSERT_TRUE(test::openClipboard(nullptr));
  EmptyClipboard();
  const std::string copied = "SHA1: " + systemDigest(files[0].content, CALG_SHA1);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, copied.size() + 1);
  memcpy(GlobalLock(block), copied.c_str(), copied.size() + 1);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  const std::string one = gbk(u8"剪贴板中的摘要与 1 个文件相符");
  // Nothing to say of an empty table.
  Sleep(300);
  EXPECT_EQ(test::paneTextOf(pi.hProcess, status, 1), "");

  // Drop two files and a folder; the progress window comes and goes.
  ASSERT_TRUE(dropInto(pi.hProcess, main, {paths[0], sub, paths[1]}));
  EXPECT_TRUE(waitFor([&] { return textOf(status) == gbk(u8"检测完成"); }));
  EXPECT_TRUE(waitFor([&] { return !test::findWindowOf(pid, "Vorlix.ProgressWindow", 0); }));
  // The first file's row matches; the count shows a moment later.
  EXPECT_TRUE(waitFor([&] { return test::paneTextOf(pi.hProcess, status, 1) == one; }));

  RECT header{};
  GetWindowRect(FindWindowExA(list, nullptr, WC_HEADERA, nullptr), &header);
  const POINT firstRow{60, (header.bottom - header.top) + 8};
  const POINT secondRow{60, firstRow.y + 17};

  // The row menu: 复制MD5 on the second row, 复制SHA1, 复制SHA256, 复制SHA512, 复制本行 and
  // 复制为RUXA格式 on the first.
  chooseFromRowMenu(pid, list, secondRow, 0);
  Box box = takeBox(pid);
  EXPECT_EQ(box.title, gbk(u8"提示"));
  EXPECT_EQ(box.text, gbk(u8"复制完成: ") + systemDigest(files[1].content, CALG_MD5));
  EXPECT_EQ(test::clipboardText(), systemDigest(files[1].content, CALG_MD5));

  chooseFromRowMenu(pid, list, firstRow, 1);
  box = takeBox(pid);
  EXPECT_EQ(box.text, gbk(u8"复制完成: ") + systemDigest(files[0].content, CALG_SHA1));
  EXPECT_EQ(test::clipboardText(), systemDigest(files[0].content, CALG_SHA1));

  chooseFromRowMenu(pid, list, firstRow, 2);
  box = takeBox(pid);
  EXPECT_EQ(box.title, gbk(u8"提示"));
  EXPECT_EQ(box.text, gbk(u8"复制完成: ") + systemDigest(files[0].content, CALG_SHA_256));
  EXPECT_EQ(test::clipboardText(), systemDigest(files[0].content, CALG_SHA_256));

  chooseFromRowMenu(pid, list, firstRow, 3);
  box = takeBox(pid);
  const std::string sha512 = systemDigest(files[0].content, CALG_SHA_512);
  ASSERT_EQ(sha512.size(), 128u);
  EXPECT_EQ(box.title, gbk(u8"提示"));
  EXPECT_EQ(box.text, gbk(u8"复制完成: ") + sha512);
  EXPECT_EQ(test::clipboardText(), sha512);
  EXPECT_EQ(test::unicodeClipboardText(), std::wstring(sha512.begin(), sha512.end()));

  chooseFromRowMenu(pid, list, firstRow, 4);
  box = takeBox(pid);
  EXPECT_EQ(box.title, gbk(u8"复制完成"));
  EXPECT_EQ(box.text, record(0));
  EXPECT_EQ(test::clipboardText(), record(0));

  chooseFromRowMenu(pid, list, firstRow, 5);
  box = takeBox(pid);
  const std::string ruxa =
      systemDigest(files[0].content, CALG_MD5) + gbk(u8"|无动作|进程MD5|文件名,") + files[0].name;
  EXPECT_EQ(box.text, gbk(u8"复制完成，请在RUXA进程拦截，批量添加中添加粘贴即可。 \r\n") + ruxa);
  EXPECT_EQ(test::clipboardText(), ruxa);

  // 保存到文件: every row, in table order, beside the program.
  chooseFromRowMenu(pid, list, firstRow, 6);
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
  EXPECT_EQ(test::clipboardText(), record(0));

  // About from the menu and from the tool bar: modal, closed by Esc and by its button.
  chooseFromRowMenu(pid, list, firstRow, 8);
  HWND about = test::findWindowOf(pid, "Vorlix.AboutWindow");
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(IsWindowEnabled(main));
  PostMessageA(about, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(waitFor([&] { return !IsWindow(about) && IsWindowEnabled(main); }));

  PostMessageA(main, WM_COMMAND, MAKEWPARAM(kFirstToolButtonId + 3, BN_CLICKED),
               reinterpret_cast<LPARAM>(toolBar));
  about = test::findWindowOf(pid, "Vorlix.AboutWindow");
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(IsWindowEnabled(main));
  PostMessageA(FindWindowExA(about, nullptr, "Button", nullptr), BM_CLICK, 0, 0);
  EXPECT_TRUE(waitFor([&] { return !IsWindow(about) && IsWindowEnabled(main); }));

  // Esc in the list ends the program with exit code 0.
  PostMessageA(list, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(program.exitCode(), 0u);
}

}  // namespace
}  // namespace vorlix
