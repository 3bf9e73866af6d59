// A log is saved in a program folder as long as the log's own path allows, whatever name the file
// is written under before it gets its own.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "app/win32/main_window.h"
#include "base/text.h"
#include "export/win32/exports.h"
#include "harness.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

TEST(LogFolder, ALongProgramFolderTakesTheLog) {
  test::TempFolder temp;
  // 236 characters: room for a log name of up to 22 characters within MAX_PATH, and not for a
  // longer file name beside it.
  std::string folder = temp.path();
  while (folder.size() < 236) {
    const size_t part = std::min<size_t>(100, 236 - folder.size() - 1);
    folder += "\\" + std::string(part, 'd');
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder.size();
  }
  ASSERT_EQ(folder.size(), 236u);

  MainWindow main{GetModuleHandleA(nullptr)};
  ASSERT_TRUE(main.create({}));
  main.setCell(main.appendRow(), ResultColumn::Name, "a.txt");
  ListView_SetItemState(main.list(), 0, LVIS_SELECTED, LVIS_SELECTED);
  Exports exports(main, main.window(), gbkLeadByte, folder + "\\Vorlix.exe");
  test::BoxWatcher boxes;
  exports.saveLog();
  const auto seen = boxes.boxes();
  ASSERT_EQ(seen.size(), 1u);
  const std::string saved = gbk(u8"已保存数据到: \r\n");
  ASSERT_EQ(seen[0].text.rfind(saved, 0), 0u) << seen[0].text;
  const std::string path = seen[0].text.substr(saved.size());
  EXPECT_EQ(path.rfind(folder + "\\Vorlix_", 0), 0u);
  EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
  // Nothing else is left in the folder.
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  int files = 0;
  if (search != INVALID_HANDLE_VALUE) {
    do files += !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    while (FindNextFileA(search, &found));
    FindClose(search);
  }
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace vorlix
