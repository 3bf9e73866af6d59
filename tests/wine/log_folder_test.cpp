// A log is saved in any program folder: however long its path, whatever characters it holds,
// and whatever name the file is written under before it gets its own.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "app/win32/main_window.h"
#include "base/text.h"
#include "export/win32/exports.h"
#include "harness.h"
#include "support/export_texts.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

// The files in an exact folder, by their exact names.
std::vector<std::wstring> filesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((L"\\\\?\\" + folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::string readExactly(const std::wstring& path) {
  HANDLE file = CreateFileW((L"\\\\?\\" + path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<cannot open>";
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

TEST(LogFolder, AnyProgramFolderTakesTheLog) {
  test::TempFolder temp;
  const std::wstring base = test::wideOf(temp.path());
  MainWindow main{GetModuleHandleA(nullptr)};
  ASSERT_TRUE(main.create(nullptr, nullptr));
  const test::TableRow row = {"a.txt", std::string(32, 'A'), std::string(40, 'B'),
                              "1",     "2024-1-2 3:4:5",     "C:\\a.txt"};
  test::addRows(main, {row});
  ListView_SetItemState(main.list(), 0, LVIS_SELECTED, LVIS_SELECTED);

  // Folders near and past MAX_PATH for the log's own name and the file written before it, and
  // folders whose names the code page lacks.
  std::vector<std::wstring> folders;
  for (size_t length : {236u, 246u, 247u, 248u, 259u, 300u, 400u})
    folders.push_back(test::folderOfLength(base + L"\\n" + std::to_wstring(length), length));
  for (const wchar_t* name : {L"app-\xD55C\xAD6D\xC5B4", L"app-\xD83D\xDE00"}) {
    folders.push_back(base + L"\\" + name);
    ASSERT_TRUE(test::makeFolderExactly(folders.back()));
  }
  for (const std::wstring& folder : folders) {
    SCOPED_TRACE(test::ansiOf(folder) + " (" + std::to_string(folder.size()) + ")");
    Exports exports(main.table(), main.window(), gbkLeadByte, folder + L"\\Vorlix.exe");
    test::BoxWatcher boxes;
    exports.saveLog();
    const auto seen = boxes.boxes();
    ASSERT_EQ(seen.size(), 1u);
    const std::string saved = gbk(u8"已保存数据到: \r\n");
    ASSERT_EQ(seen[0].text.rfind(saved, 0), 0u) << seen[0].text;
    // The box names the folder in the code page, '?' for what it lacks.
    EXPECT_EQ(seen[0].text.rfind(saved + test::ansiOf(folder) + "\\Vorlix_", 0), 0u);
    // Nothing else is left in the folder, and the log holds the row's record.
    const auto names = filesIn(folder);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind(L"Vorlix_", 0), 0u);
    EXPECT_EQ(readExactly(folder + L"\\" + names[0]), test::expectedRecord(row) + "\r\n");
  }
}

}  // namespace
}  // namespace vorlix
