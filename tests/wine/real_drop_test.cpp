// Files of any name and any length dropped from outside onto the real Vorlix.exe, as a file
// manager drops them: through X with our own drag source (tools/xdnd-drop), which Wine turns
// into WM_DROPFILES. The saved log shows every row. Skipped unless VORLIX_XDND_DROP names the
// built drag source (tools/test sets it).
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <wincrypt.h>  // CALG_*

#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"
#include "remote.h"
#include "support/export_texts.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::ansiOf;
using test::gbk;
using test::systemDigest;

using Named = test::ExactFile;

TEST(RealDrop, AnyNameAndAnyLengthFromOutsideGivesItsRow) {
  if (const char* dropper = std::getenv("VORLIX_XDND_DROP"); !dropper || !*dropper)
    GTEST_SKIP() << "VORLIX_XDND_DROP names no drag source";
  test::TempFolder folder;
  const std::wstring b = test::wideOf(folder.path());
  if (test::unixPath(b).empty()) GTEST_SKIP() << "not under Wine";
  std::vector<Named> files = {{b + L"\\plain.txt", "plain"}};
  for (const Named& awkward : test::awkwardNames(b)) files.push_back(awkward);
  files.push_back(
      {test::folderOfLength(b + L"\\deep", 290) + L"\\f300.bin", test::pattern(3000, 3)});
  files.push_back(
      {test::folderOfLength(b + L"\\deeper", 990) + L"\\f1000.bin", test::pattern(4000, 4)});
  test::RealProgram program;
  ASSERT_TRUE(program.started());
  const DWORD pid = program.pid;
  HWND list = program.list;
  std::string command = test::dragSourceFor(program.main);
  ASSERT_FALSE(command.empty());
  for (const Named& f : files) {
    ASSERT_TRUE(test::writeFileExactly(f.path, f.content)) << ansiOf(f.path);
    command += " '" + test::unixPath(f.path) + "'";
  }
  // Last: a Unix name holding CR LF and another file's path, which Wine cannot open.
  const std::wstring other = b + L"\\other.txt";
  ASSERT_TRUE(test::writeFileExactly(other, "someone else's"));
  const std::string odd = "x\r\n" + ansiOf(other);
  const std::string oddUnix = test::unixPath(b) + "/" + odd;
  const std::wstring script = b + L"\\make.sh";
  ASSERT_TRUE(test::writeFileExactly(
      script, "printf odd > '" + oddUnix + "' && exec " + command + " '" + oddUnix + "'\n"));
  ASSERT_TRUE(test::startUnix("/bin/sh " + test::unixPath(script)));

  // The odd name's box ends the batch.
  const test::Box box = test::takeBox(pid);
  const std::wstring oddPath = b + L"\\" + test::wideOf(odd);
  EXPECT_EQ(box.text, gbk(u8"文件") + ansiOf(oddPath) + gbk(u8"打开失败"));
  // The box comes from the worker, and the list shows the rows before it a moment later.
  const int rows = static_cast<int>(files.size()) + 1;
  ASSERT_TRUE(test::waitFor([&] { return test::rowsShown(list) == rows; }))
      << test::rowsShown(list) << " rows of " << rows;

  // 保存到文件 from the first row's menu: every row in the log, in drop order.
  RECT header{};
  GetWindowRect(FindWindowExA(list, nullptr, WC_HEADERA, nullptr), &header);
  test::chooseFromRowMenu(pid, list, {60, (header.bottom - header.top) + 8},
                          test::rowMenuItemOf(Command::SaveLog));
  const test::Box saved = test::takeBox(pid);
  const std::string savedText = gbk(u8"已保存数据到: \r\n");
  ASSERT_EQ(saved.text.rfind(savedText, 0), 0u) << saved.text;
  const std::string logPath = saved.text.substr(savedText.size());
  std::string expected;
  for (const Named& f : files) {
    const std::string path = ansiOf(f.path);
    expected += test::expectedRecord(
                    {path.substr(path.find_last_of('\\') + 1), systemDigest(f.content, CALG_MD5),
                     systemDigest(f.content, CALG_SHA1), std::to_string(f.content.size()),
                     test::modifiedTextOf(f.path), path}) +
                "\r\n";
  }
  const std::string oddText = ansiOf(oddPath);
  expected += test::expectedRecord({oddText.substr(oddText.find_last_of('\\') + 1),
                                    gbk(u8"获取中..."), "", "-1", "100-1-1 0:0:0", oddText}) +
              "\r\n";
  // Wine hands over the drive's path in its own case.
  std::string log = test::readFile(logPath);
  EXPECT_EQ(CharLowerA(log.data()), std::string(CharLowerA(expected.data())));
  DeleteFileA(logPath.c_str());

  PostMessageA(program.main, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.exitCode(), 0u);
}

}  // namespace
}  // namespace vorlix
