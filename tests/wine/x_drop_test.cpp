// A drop from outside the program, as a file manager makes it: our own XDND drag source
// (tools/xdnd-drop, a native X program) drops files on the main window through the X server,
// and Wine turns that into WM_DROPFILES. Skipped unless VORLIX_XDND_DROP names the built drag
// source (tools/test sets it).
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <wincrypt.h>  // CALG_*

#include <cstdlib>
#include <string>
#include <vector>

#include "app/win32/application.h"
#include "harness.h"
#include "remote.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

using test::pattern;
using test::pumpUntil;
using test::systemDigest;

TEST(XDrop, FilesDroppedFromAnXProgramGiveTheirRowsInDropOrder) {
  if (const char* dropper = std::getenv("VORLIX_XDND_DROP"); !dropper || !*dropper)
    GTEST_SKIP() << "VORLIX_XDND_DROP names no drag source";
  test::TempFolder folder;
  if (test::unixPath(test::wideOf(folder.path())).empty()) GTEST_SKIP() << "not under Wine";
  Application app{GetModuleHandleA(nullptr), [] {}};
  ASSERT_TRUE(test::showApplication(app));
  MainWindow& main = app.mainWindow();
  struct File {
    std::string name, content;
  };
  const File files[] = {{std::string(test::kChinese) + " %20.txt", "abc"},  // encoded in the URI
                        {"empty.bin", ""},
                        {"two-pieces.bin", pattern(3145728 + 5, 4)}};
  std::vector<std::string> paths;
  std::string command = test::dragSourceFor(main.window());
  ASSERT_FALSE(command.empty());
  for (const File& f : files) {
    paths.push_back(folder.file(f.name, f.content));
    command += " \"" + test::unixPath(test::wideOf(paths.back())) + "\"";
  }
  ASSERT_TRUE(test::startUnix(command));
  // The drag source's messages are X events of this thread: pump while it works.
  ASSERT_TRUE(pumpUntil(
      [&] {
        return main.table().rowCount() == 3 && app.batches().running() == 0 &&
               !main.progress().isOpen();
      },
      test::kPatienceMs));
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(main.table().cellText(r, ResultColumn::Name), files[r].name);
    EXPECT_EQ(_stricmp(main.table().cellText(r, ResultColumn::Path).c_str(), paths[r].c_str()), 0)
        << main.table().cellText(r, ResultColumn::Path);
    EXPECT_EQ(main.table().cellText(r, ResultColumn::Md5),
              systemDigest(files[r].content, CALG_MD5));
    EXPECT_EQ(main.table().cellText(r, ResultColumn::Sha1),
              systemDigest(files[r].content, CALG_SHA1));
  }
  EXPECT_EQ(main.paneText(0), gbk(u8"检测完成"));
}

}  // namespace
}  // namespace vorlix
