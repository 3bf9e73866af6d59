// Batches end to end in the real windows: drops through a real HDROP, the worker thread, the
// rows it makes and the progress it shows.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <wincrypt.h>  // CALG_*

#include <map>

#include "app/win32/application.h"
#include "app/win32/messages.h"
#include "base/win32/shell_folders.h"
#include "harness.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

using test::pattern;
using test::pump;
using test::pumpUntil;
using test::systemDigest;

class BatchTest : public test::ApplicationFixture {
 protected:
  void drop(const std::vector<std::string>& paths) {
    PostMessageA(main().window(), WM_DROPFILES, reinterpret_cast<WPARAM>(test::makeDrop(paths)), 0);
  }
  bool waitDone() {
    return pumpUntil([&] { return app.batches().running() == 0 && !main().progress().isOpen(); });
  }
  std::vector<std::string> row(int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < kResultColumnCount; ++c)
      cells.push_back(main().table().cellText(r, static_cast<ResultColumn>(c)));
    return cells;
  }

  test::TempFolder folder;
};

TEST_F(BatchTest, ThreeDroppedFilesGiveThreeCompleteRowsInDropOrder) {
  struct File {
    std::string name, content;
  };
  const File files[] = {
      {"empty.bin", ""}, {test::kChineseTxt, "abc"}, {"big.bin", pattern(7 * 1048576 + 13, 7)}};
  std::vector<std::string> paths;
  for (const auto& f : files) {
    paths.push_back(folder.file(f.name, f.content));
    test::setLocalWriteTime(paths.back(), {2012, 3, 0, 5, 9, 7, 3, 0});
  }
  drop({paths[1], paths[0], paths[2]});
  ASSERT_TRUE(waitDone());

  ASSERT_EQ(main().table().rowCount(), 3);
  const int order[] = {1, 0, 2};
  for (int r = 0; r < 3; ++r) {
    const File& f = files[order[r]];
    const auto cells = row(r);
    EXPECT_EQ(cells[0], f.name);
    EXPECT_EQ(cells[1], systemDigest(f.content, CALG_MD5)) << f.name;
    EXPECT_EQ(cells[2], systemDigest(f.content, CALG_SHA1)) << f.name;
    EXPECT_EQ(cells[3], std::to_string(f.content.size()));
    EXPECT_EQ(cells[4], "2012-3-5 9:7:3");
    EXPECT_EQ(cells[5], paths[order[r]]);
    EXPECT_EQ(cells[6], systemDigest(f.content, CALG_SHA_256)) << f.name;
  }
  EXPECT_EQ(row(1)[1], "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(row(1)[2], "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
  EXPECT_EQ(row(1)[6], "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
  EXPECT_FALSE(main().progress().isOpen());
  EXPECT_EQ(main().paneText(0), gbk(u8"检测完成"));
}

TEST_F(BatchTest, FoldersAndMissingPathsAmongFilesAreSkipped) {
  const std::string a = folder.file("a.txt", "a");
  const std::string sub = folder.path() + "\\sub";
  CreateDirectoryA(sub.c_str(), nullptr);
  folder.file("sub\\inside.txt", "never listed");
  const std::string b = folder.file("b.txt", "b");
  drop({sub, a, folder.path() + "\\gone.txt", b});
  ASSERT_TRUE(waitDone());
  ASSERT_EQ(main().table().rowCount(), 2);
  EXPECT_EQ(main().table().cellText(0, ResultColumn::Name), "a.txt");
  EXPECT_EQ(main().table().cellText(1, ResultColumn::Name), "b.txt");
}

TEST_F(BatchTest, AFileHeldExclusivelyStopsTheBatchAfterItsBox) {
  const std::string first = folder.file("first.txt", "first");
  const std::string locked = folder.file("locked.txt", "locked");
  const std::string later = folder.file("later.txt", "later");
  HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  test::BoxWatcher boxes;
  drop({first, locked, later});
  ASSERT_TRUE(pumpUntil([&] { return app.batches().running() == 0; }));
  CloseHandle(holder);

  const auto seen = boxes.boxes();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, gbk(u8"信息："));
  EXPECT_EQ(seen[0].text, gbk(u8"文件") + locked + gbk(u8"打开失败"));
  EXPECT_EQ(seen[0].icon, 0u);
  ASSERT_EQ(main().table().rowCount(), 2);  // nothing after the failed file
  EXPECT_EQ(main().table().cellText(0, ResultColumn::Sha1), systemDigest("first", CALG_SHA1));
  EXPECT_EQ(main().table().cellText(1, ResultColumn::Md5), gbk(u8"获取中..."));
  EXPECT_EQ(main().table().cellText(1, ResultColumn::Sha1), "");
  EXPECT_TRUE(main().progress().isOpen());
  test::pumpFor(2 * Batches::kTickMs);
  EXPECT_TRUE(main().progress().isOpen());
  EXPECT_EQ(main().paneText(0), gbk(u8"正在检测MD5：") + locked);
  EXPECT_EQ(test::windowText(main().progress().stepLabel()), gbk(u8"正在检测MD5：") + locked);
  // Member 2 of 3, and the file bar where the first file's SHA-1 step left it.
  const auto position = [&](ProgressBar bar) {
    return SendMessageA(main().progress().bar(bar), PBM_GETPOS, 0, 0);
  };
  EXPECT_EQ(position(ProgressBar::Batch), 66);
  EXPECT_EQ(position(ProgressBar::File), 100);
}

TEST_F(BatchTest, OverlappingDropsBothFillTheTable) {
  std::vector<std::string> one, two;
  for (int i = 0; i < 6; ++i) {
    one.push_back(folder.file("one" + std::to_string(i), pattern(400000, i)));
    two.push_back(folder.file("two" + std::to_string(i), pattern(300000, 100 + i)));
  }
  drop(one);
  drop(two);
  ASSERT_TRUE(waitDone());
  ASSERT_EQ(main().table().rowCount(), 12);
  std::map<std::string, int> names;
  for (int r = 0; r < 12; ++r) {
    const std::string path = main().table().cellText(r, ResultColumn::Path);
    ++names[path];
    const bool first = path.find("\\one") != std::string::npos;
    const int i = path.back() - '0';
    EXPECT_EQ(main().table().cellText(r, ResultColumn::Sha1),
              systemDigest(pattern(first ? 400000 : 300000, first ? i : 100 + i), CALG_SHA1));
  }
  EXPECT_EQ(names.size(), 12u);
  EXPECT_EQ(main().paneText(0), gbk(u8"检测完成"));
}

TEST_F(BatchTest, EscOnTheProgressWindowLetsTheBatchFinish) {
  std::vector<std::string> paths;
  // Enough bytes that the Esc comes while the batch works.
  for (int i = 0; i < 8; ++i)
    paths.push_back(folder.file("f" + std::to_string(i), pattern(8000000, i)));
  drop(paths);
  ASSERT_TRUE(test::pumpUntilSeen([&] { return main().progress().isOpen(); }));
  PostMessageA(main().progress().window(), WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(pumpUntil([&] { return app.batches().running() == 0; }));
  EXPECT_FALSE(main().progress().isOpen());
  ASSERT_EQ(main().table().rowCount(), 8);
  EXPECT_EQ(main().table().cellText(7, ResultColumn::Sha1),
            systemDigest(pattern(8000000, 7), CALG_SHA1));
  EXPECT_EQ(main().paneText(0), gbk(u8"检测完成"));
  EXPECT_EQ(closes, 0);
}

TEST_F(BatchTest, CancelledOpenDialogStartsNothing) {
  // Closes the dialog as soon as it shows.
  std::thread canceller([] {
    if (HWND dialog = test::findWindowOf(GetCurrentProcessId(), "#32770"))
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  app.openFileIntake();
  canceller.join();
  EXPECT_FALSE(main().progress().isOpen());
  EXPECT_EQ(app.batches().running(), 0u);
  EXPECT_EQ(main().openDialog().initialFolder(), desktopFolder());
  EXPECT_EQ(main().openDialog().fileName(), "");
}

}  // namespace
}  // namespace vorlix
