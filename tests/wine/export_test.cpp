// The clipboard copies and the log file, run over the real result list.
#include <windows.h>
// After windows.h.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "app/win32/main_window.h"
#include "base/text.h"
#include "export/log_name.h"
#include "export/win32/exports.h"
#include "harness.h"
#include "support/export_texts.h"

namespace vorlix {
namespace {

using test::clipboardText;
using test::expectedRecord;
using test::kCopied;
using test::kCopyFailed;
using test::kNoData;
using test::kSaved;
using test::kSaveFailed;
using test::kTip;
using test::TableRow;

const TableRow kDone = {"a,b.txt",
                        "0CC175B9C0F1B83A5AC5F06A0E3A66B1",
                        "86F7E437FAA5A7FCE15D1DDCB9EAEAEA377667B8",
                        "1",
                        "2012-3-5 9:7:3",
                        std::string("C:\\") + test::kChinese + "\\a,b.txt"};
const TableRow kInWorkRow = {"big.iso",    test::kInWork,    "",
                             "4294967296", "2023-1-1 0:0:0", "E:\\big.iso"};
const TableRow kOther = {"c.bin",
                         "D41D8CD98F00B204E9800998ECF8427E",
                         "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709",
                         "0",
                         "2024-12-25 23:59:59",
                         "D:\\c.bin"};

// A private format shows whether a copy removed everything the clipboard held before.
UINT markerFormat() { return RegisterClipboardFormatA("VorlixExportTestMarker"); }

void putOnClipboard(HWND owner, const std::string& text) {
  ASSERT_TRUE(test::openClipboard(owner));
  EmptyClipboard();
  for (UINT format : {UINT(CF_TEXT), markerFormat()}) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    EXPECT_TRUE(SetClipboardData(format, block));
  }
  CloseClipboard();
}

// Holds the clipboard open on a thread of its own until release().
class ClipboardHolder {
 public:
  ClipboardHolder() {
    thread_ = std::thread([this] {
      opened_ = test::openClipboard() ? 1 : 0;
      release_.get_future().wait();
      CloseClipboard();
    });
    // Wine's open asks the clipboard's owner, the main window on this thread, to answer first.
    test::pumpUntil([&] { return opened_ >= 0; });
    EXPECT_EQ(opened_, 1);
  }
  ~ClipboardHolder() { release(); }
  void release() {
    if (!thread_.joinable()) return;
    release_.set_value();
    thread_.join();
  }

 private:
  std::atomic<int> opened_{-1};
  std::promise<void> release_;
  std::thread thread_;
};

std::string readFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string content(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr);
  CloseHandle(file);
  return content;
}

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = entry.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  return names;
}

LocalTime localTime(int secondsAhead = 0) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  FILETIME file;
  SystemTimeToFileTime(&now, &file);
  ULARGE_INTEGER ticks{{file.dwLowDateTime, file.dwHighDateTime}};
  ticks.QuadPart += 10000000ull * secondsAhead;
  file = {ticks.LowPart, ticks.HighPart};
  FileTimeToSystemTime(&file, &now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

class ExportTest : public test::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    exports = std::make_unique<Exports>(main.table(), main.window(), gbkLeadByte);
    putOnClipboard(main.window(), "previous");
  }

  void fill(const std::vector<TableRow>& rows, int selected) {
    test::addRows(main, rows);
    if (selected >= 0) {
      ListView_SetItemState(main.list(), selected, LVIS_SELECTED, LVIS_SELECTED);
    }
    ASSERT_EQ(main.table().selectedRow(), selected);
  }

  // Runs one command and answers every box it shows.
  std::vector<test::SeenBox> run(void (Exports::*command)(), Exports* with = nullptr) {
    test::BoxWatcher watcher;
    ((with ? with : exports.get())->*command)();
    test::pump();
    return watcher.boxes();
  }

  bool previousKept() {
    return clipboardText() == "previous" && IsClipboardFormatAvailable(markerFormat());
  }

  std::unique_ptr<Exports> exports;
};

using ExportCommand = void (Exports::*)();

TEST_F(ExportTest, EachCopyPutsExactlyItsTextAndConfirmsItWithAnInformationBox) {
  fill({kOther, kDone, kInWorkRow}, 1);
  const std::string ruxa = kDone[1] + test::kRuxaFields + kDone[0];
  struct Case {
    const char* what;
    ExportCommand command;
    std::string clipboard, text, title;
  };
  const Case cases[] = {
      {"copyRow", &Exports::copyRow, expectedRecord(kDone), expectedRecord(kDone), kCopied},
      {"copyMd5", &Exports::copyMd5, kDone[1], kCopied + ": " + kDone[1], kTip},
      {"copySha1", &Exports::copySha1, kDone[2], kCopied + ": " + kDone[2], kTip},
      {"copyRuxaLine", &Exports::copyRuxaLine, ruxa, test::kRuxaHint + ruxa, kTip},
  };
  for (const Case& c : cases) {
    putOnClipboard(main.window(), "previous");
    const auto boxes = run(c.command);
    EXPECT_EQ(clipboardText(), c.clipboard) << c.what;
    EXPECT_FALSE(IsClipboardFormatAvailable(markerFormat())) << c.what;
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0].text, c.text) << c.what;
    EXPECT_EQ(boxes[0].title, c.title) << c.what;
  }
  EXPECT_EQ(main.table().selectedRow(), 1);
}

struct BoxLook {
  bool seen = false, owned = false, mainEnabled = true, informationIcon = false;
};

// Looks at the first box the user interface thread shows while main is open, then closes it.
BoxLook lookAtBox(HWND main, const std::function<void()>& showing) {
  BoxLook look;
  std::thread watcher([&] {
    HWND box = test::findWindowOf(GetCurrentProcessId(), "#32770");
    if (!box) return;
    look.seen = true;
    look.owned = GetWindow(box, GW_OWNER) != nullptr;
    look.mainEnabled = IsWindowEnabled(main) != FALSE;
    // The icon control is 0x14 on Windows and stc1 (1088) on Wine.
    for (int id : {0x14, 1088}) {
      if (HWND icon = GetDlgItem(box, id)) {
        look.informationIcon = look.informationIcon ||
                               reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0)) ==
                                   LoadIcon(nullptr, IDI_INFORMATION);
      }
    }
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  });
  showing();
  watcher.join();
  return look;
}

TEST_F(ExportTest, BoxesHaveTheInformationIconNoOwnerAndBlockTheMainWindow) {
  fill({kDone}, 0);
  test::TempFolder folder;
  Exports inFolder(main.table(), main.window(), gbkLeadByte,
                   test::wideOf(folder.path()) + L"\\Vorlix.exe");
  for (ExportCommand command : {&Exports::copyRow, &Exports::saveLog}) {
    const BoxLook look = lookAtBox(main.window(), [&] { (inFolder.*command)(); });
    EXPECT_TRUE(look.seen);
    EXPECT_FALSE(look.owned);
    EXPECT_FALSE(look.mainEnabled);
    EXPECT_TRUE(look.informationIcon);
    EXPECT_TRUE(IsWindowEnabled(main.window()));
  }
}

TEST_F(ExportTest, RowInWorkIsCopiedAsItStands) {
  fill({kInWorkRow}, 0);
  auto boxes = run(&Exports::copySha1);
  EXPECT_EQ(clipboardText(), "");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kCopied + ": ");
  run(&Exports::copyRow);
  EXPECT_EQ(clipboardText(), expectedRecord(kInWorkRow));
}

TEST_F(ExportTest, WithoutSelectionEveryCommandRefusesAndTouchesNothing) {
  const std::pair<ExportCommand, std::string> cases[] = {{&Exports::copyRow, test::kNoSelection},
                                                         {&Exports::copyMd5, kNoData},
                                                         {&Exports::copySha1, kNoData},
                                                         {&Exports::copyRuxaLine, kNoData},
                                                         {&Exports::saveLog, kNoData}};
  test::TempFolder folder;
  Exports inFolder(main.table(), main.window(), gbkLeadByte,
                   test::wideOf(folder.path()) + L"\\Vorlix.exe");
  for (bool withRows : {false, true}) {
    if (withRows) fill({kDone, kOther}, -1);
    for (const auto& [command, text] : cases) {
      const auto boxes = run(command, &inFolder);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, text);
      EXPECT_EQ(boxes[0].title, kTip);
      EXPECT_TRUE(previousKept());
    }
  }
  EXPECT_TRUE(filesIn(folder.path()).empty());
}

TEST_F(ExportTest, ClipboardHeldElsewhereGivesAFailureBoxAndKeepsTheContent) {
  fill({kDone}, 0);
  for (ExportCommand command :
       {&Exports::copyRow, &Exports::copyMd5, &Exports::copySha1, &Exports::copyRuxaLine}) {
    ClipboardHolder holder;
    const auto boxes = run(command);
    holder.release();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind(kCopyFailed, 0), 0u) << boxes[0].text;
    EXPECT_GT(boxes[0].text.size(), kCopyFailed.size());
    EXPECT_EQ(boxes[0].title, kTip);
    EXPECT_TRUE(previousKept());
  }
}

TEST_F(ExportTest, ClipboardHeldForAMomentIsWaitedFor) {
  fill({kDone}, 0);
  auto holder = std::make_unique<ClipboardHolder>();
  test::Gate copying;
  // Let go while the copy tries again: its first try meets the holder, and it tries for 450 ms.
  std::thread releaser([&] {
    copying.wait();
    Sleep(100);
    holder->release();
  });
  copying.open();
  const auto boxes = run(&Exports::copyMd5);
  releaser.join();
  EXPECT_EQ(clipboardText(), kDone[1]);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kCopied + ": " + kDone[1]);
}

TEST_F(ExportTest, SaveLogWritesEveryRowBesideTheProgram) {
  fill({kDone, kInWorkRow, kOther}, 2);
  const LocalTime before = localTime();
  const auto boxes = run(&Exports::saveLog);
  const LocalTime after = localTime();
  ASSERT_EQ(boxes.size(), 1u);
  ASSERT_EQ(boxes[0].text.rfind(kSaved, 0), 0u) << boxes[0].text;
  const std::string path = boxes[0].text.substr(kSaved.size());
  const std::string exe = test::programFolder() + "Vorlix.exe";
  EXPECT_TRUE(path == logFilePath(exe, before, gbkLeadByte) ||
              path == logFilePath(exe, after, gbkLeadByte))
      << path;
  EXPECT_EQ(boxes[0].title, kTip);
  EXPECT_EQ(readFile(path), expectedRecord(kDone) + "\r\n" + expectedRecord(kInWorkRow) + "\r\n" +
                                expectedRecord(kOther) + "\r\n");
  EXPECT_TRUE(DeleteFileA(path.c_str()));
}

TEST_F(ExportTest, SaveLogKeepsAnExistingLogOfTheSameName) {
  fill({kDone}, 0);
  test::TempFolder temp;
  // A folder whose GBK name ends in a trail byte 0x5C.
  const std::string folder = temp.path() + "\\" + test::kTrail5C;
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  const std::string exe = folder + "\\Vorlix.exe";
  std::vector<std::string> older;
  for (int ahead = 0; ahead < 5; ++ahead) {
    older.push_back(logFilePath(exe, localTime(ahead), gbkLeadByte));
    HANDLE file =
        CreateFileA(older.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "older", 5, &written, nullptr);
    CloseHandle(file);
  }
  Exports inFolder(main.table(), main.window(), gbkLeadByte, test::wideOf(exe));
  const auto boxes = run(&Exports::saveLog, &inFolder);
  ASSERT_EQ(boxes.size(), 1u);
  ASSERT_EQ(boxes[0].text.rfind(kSaved, 0), 0u) << boxes[0].text;
  const std::string path = boxes[0].text.substr(kSaved.size());
  bool numbered = false;
  for (const std::string& name : older) numbered = numbered || path == logPathChoice(name, 2);
  EXPECT_TRUE(numbered) << path;
  EXPECT_EQ(readFile(path), expectedRecord(kDone) + "\r\n");
  for (const std::string& name : older) EXPECT_EQ(readFile(name), "older");
  EXPECT_EQ(filesIn(folder).size(), older.size() + 1);
}

// A folder this process may not write to: a fresh one made read-only where the permissions hold,
// else a system folder that even the super-user cannot create files in.
std::string unwritableFolder(const std::string& fresh) {
  const std::string candidates[] = {fresh, "Z:\\sys"};
  CreateDirectoryA(fresh.c_str(), nullptr);
  SetFileAttributesA(fresh.c_str(), FILE_ATTRIBUTE_READONLY);
  for (const std::string& folder : candidates) {
    const std::string probe = folder + "\\vorlix-probe";
    HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return folder;
    CloseHandle(file);
    DeleteFileA(probe.c_str());
  }
  return {};
}

TEST_F(ExportTest, SaveLogReportsAReadOnlyFolderAndLeavesNoFile) {
  fill({kDone}, 0);
  test::TempFolder temp;
  const std::string fresh = temp.path() + "\\readonly";
  const std::string folder = unwritableFolder(fresh);
  if (folder.empty()) GTEST_SKIP() << "no folder here refuses new files";
  const auto filesBefore = filesIn(folder);
  Exports inFolder(main.table(), main.window(), gbkLeadByte,
                   test::wideOf(folder) + L"\\Vorlix.exe");
  const LocalTime before = localTime();
  const auto boxes = run(&Exports::saveLog, &inFolder);
  const LocalTime after = localTime();
  SetFileAttributesA(fresh.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_EQ(boxes.size(), 1u);
  const std::string& text = boxes[0].text;
  const std::string exe = folder + "\\Vorlix.exe";
  // "保存失败: ", the full path, then "无法创建文件: " and the system's reason.
  const std::string cannotCreate = "\r\n\xCE\xDE\xB7\xA8\xB4\xB4\xBD\xA8\xCE\xC4\xBC\xFE: ";
  EXPECT_TRUE(text.rfind(kSaveFailed + logFilePath(exe, before, gbkLeadByte) + cannotCreate, 0) ==
                  0 ||
              text.rfind(kSaveFailed + logFilePath(exe, after, gbkLeadByte) + cannotCreate, 0) == 0)
      << text;
  EXPECT_GT(text.size(), text.find(cannotCreate) + cannotCreate.size());
  EXPECT_EQ(boxes[0].title, kTip);
  EXPECT_EQ(filesIn(folder), filesBefore);
}

}  // namespace
}  // namespace vorlix
