// 100,000 files dropped at once from outside onto the real Vorlix.exe, through X as a file
// manager drops them (our own drag source, tools/xdnd-drop). Wine copies the whole path list
// onto the user interface thread's stack: with too small a stack the program vanished with
// every row. Skipped unless VORLIX_XDND_DROP names the built drag source (tools/test sets it).
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "harness.h"
#include "remote.h"
#include "support/digests.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

constexpr int kFiles = 100000;

std::string nameOf(int i) {
  char name[64];
  std::snprintf(name, sizeof name, "a-file-with-a-longer-name-%06d.txt", i);
  return name;
}

TEST(BigDrop, AHundredThousandFilesGiveAHundredThousandRows) {
  if (const char* dropper = std::getenv("VORLIX_XDND_DROP"); !dropper || !*dropper)
    GTEST_SKIP() << "VORLIX_XDND_DROP names no drag source";
  test::TempFolder folder;
  const std::string unix = test::unixPath(test::wideOf(folder.path()));
  if (unix.empty()) GTEST_SKIP() << "not under Wine";

  test::RealProgram program;
  ASSERT_TRUE(program.started());
  const std::string dragSource = test::dragSourceFor(program.main);
  ASSERT_FALSE(dragSource.empty());
  // The files are made, and dropped, by a shell script: each holds its own number.
  const std::string done = unix + "/dropped";
  std::ostringstream script;
  script << "cd '" << unix << "' && mkdir files && cd files && i=0 && "
         << "while [ $i -lt " << kFiles << " ]; do n=$(printf %06d $i); "
         << "printf %s $i > a-file-with-a-longer-name-$n.txt; i=$((i+1)); done && "
         << "ls | sort | sed \"s|^|$PWD/|\" | " << dragSource << " --wait-title '" << u8"检测中..."
         << "' --timeout 600 > ../drop.out 2>&1; "
         << "echo $? > '" << done << "'\n";
  const std::wstring scriptPath = test::wideOf(folder.path()) + L"\\drop.sh";
  ASSERT_TRUE(test::writeFileExactly(scriptPath, script.str()));
  ASSERT_TRUE(test::startUnix("/bin/sh " + test::unixPath(scriptPath)));
  ASSERT_EQ(test::lineWrittenTo(folder.path() + "\\dropped", 900000), "0\n")
      << test::readFile(folder.path() + "\\drop.out");

  // Alive, every row there, and the batch's end told.
  EXPECT_EQ(WaitForSingleObject(program.process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  ASSERT_TRUE(
      test::waitFor([&] { return test::textOf(program.status) == gbk(u8"检测完成"); }, 60000))
      << test::textOf(program.status);
  EXPECT_EQ(test::rowsShown(program.list), kFiles);

  // The log holds every file in drop order, with its digests.
  RECT header{};
  GetWindowRect(FindWindowExA(program.list, nullptr, WC_HEADERA, nullptr), &header);
  test::chooseFromRowMenu(program.pid, program.list, {60, (header.bottom - header.top) + 8},
                          test::rowMenuItemOf(Command::SaveLog));
  const test::Box saved = test::takeBox(program.pid);
  const std::string savedText = gbk(u8"已保存数据到: \r\n");
  ASSERT_EQ(saved.text.rfind(savedText, 0), 0u) << saved.text;
  const std::string logPath = saved.text.substr(savedText.size());
  std::istringstream log(test::readFile(logPath));
  DeleteFileA(logPath.c_str());
  std::string line;
  int row = 0, wrong = 0;
  const std::string md5Label = gbk(u8"MD5："), pathLabel = gbk(u8"路径：");
  std::string md5;
  while (std::getline(log, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(md5Label, 0) == 0) md5 = line.substr(md5Label.size());
    if (line.rfind(pathLabel, 0) != 0) continue;
    const std::string expected = nameOf(row);
    const bool right =
        line.size() > expected.size() &&
        line.compare(line.size() - expected.size(), expected.size(), expected) == 0 &&
        md5 == upperAscii(test::md5Text(std::to_string(row)));
    if (!right && ++wrong <= 3) ADD_FAILURE() << "row " << row << ": " << line << " " << md5;
    ++row;
  }
  EXPECT_EQ(row, kFiles);
  EXPECT_EQ(wrong, 0);

  PostMessageA(program.main, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.exitCode(), 0u);
}

}  // namespace
}  // namespace vorlix
