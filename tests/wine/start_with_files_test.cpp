// The real Vorlix.exe started with files, as Explorer's Send To, a drop onto its icon and Open
// with start it: the files become a batch in the window, and a second start hands its files to
// the window that is open already and ends, so that one window holds them all.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <wincrypt.h>  // CALG_*

#include <optional>
#include <string>
#include <vector>

#include "app/hand_over.h"
#include "app/win32/hand_over.h"
#include "app/win32/main_window.h"
#include "base/win32/handle.h"
#include "harness.h"
#include "remote.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

constexpr char kMainClass[] = "Vorlix.MainWindow";
constexpr int kName = 0, kMd5 = 1, kPath = 5;

bool doneWith(const test::RealProgram& program, int rows) {
  return test::rowsShown(program.list) == rows &&
         test::paneTextOf(program.process.hProcess, program.status, 0) == gbk(u8"检测完成");
}

class StartWithFiles : public testing::Test {
 protected:
  void SetUp() override {
    // An earlier test's program may still be on its way out.
    ASSERT_TRUE(test::waitFor([] { return test::windowsOfClass(kMainClass) == 0; }))
        << "a Vorlix window from before is open";
  }
  std::wstring base() const { return test::wideOf(folder.path()); }
  std::string cell(const test::RealProgram& program, int row, int column) const {
    return test::cellTextOf(program.process.hProcess, program.list, row, column);
  }
  test::TempFolder folder;
};

// Relative paths against the folder it starts in; a folder and a path that names nothing are
// passed over without a word, as in a drop.
TEST_F(StartWithFiles, ItsFilesAreABatchInTheirOrder) {
  const std::wstring b = base();
  ASSERT_TRUE(test::writeFileExactly(b + L"\\second.txt", "second"));
  ASSERT_TRUE(test::writeFileExactly(b + L"\\first file.txt", "first"));
  ASSERT_TRUE(test::makeFolderExactly(b + L"\\sub"));
  test::RealProgram program(L"\"first file.txt\" sub missing.txt \"" + b + L"\\second.txt\"", b);
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(test::waitFor([&] { return doneWith(program, 2); }));
  EXPECT_EQ(cell(program, 0, kName), "first file.txt");
  EXPECT_EQ(cell(program, 0, kPath), folder.path() + "\\first file.txt");
  EXPECT_EQ(cell(program, 0, kMd5), test::systemDigest("first", CALG_MD5));
  EXPECT_EQ(cell(program, 1, kName), "second.txt");
  EXPECT_EQ(cell(program, 1, kMd5), test::systemDigest("second", CALG_MD5));
  Sleep(300);
  EXPECT_EQ(test::windowsOfClass("#32770"), 0) << "no box";
}

// The second start's files go to the window that is open, even minimised, and it comes back.
TEST_F(StartWithFiles, ASecondStartHandsItsFilesToTheOpenWindow) {
  const std::wstring b = base();
  for (const wchar_t* name : {L"a.txt", L"b.txt", L"c.txt"})
    ASSERT_TRUE(test::writeFileExactly(b + L"\\" + name, test::ansiOf(name)));
  test::RealProgram program(L"a.txt", b);
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(test::waitFor([&] { return doneWith(program, 1); }));
  ASSERT_TRUE(test::minimise(program.main));

  EXPECT_EQ(test::runAndWait("\"" + test::programFolder() + "Vorlix.exe\" b.txt c.txt", {}, 20000,
                             folder.path()),
            0u);
  ASSERT_TRUE(test::waitFor([&] { return doneWith(program, 3); }));
  EXPECT_EQ(cell(program, 1, kName), "b.txt");
  EXPECT_EQ(cell(program, 2, kName), "c.txt");
  EXPECT_EQ(test::windowsOfClass(kMainClass), 1);
  EXPECT_TRUE(test::waitFor([&] { return !IsIconic(program.main); }));
}

// Explorer starts a process for each file of an Open with: they take turns, and the first one's
// window gets the files of the others.
TEST_F(StartWithFiles, StartsAtOnceComeToOneWindow) {
  const std::wstring b = base();
  constexpr int kStarts = 4;
  std::wstring line = L"\"" + test::wideOf(test::programFolder()) + L"Vorlix.exe\"";
  std::vector<PROCESS_INFORMATION> started;
  for (int i = 0; i < kStarts; ++i) {
    const std::wstring name = L"f" + std::to_wstring(i) + L".txt";
    ASSERT_TRUE(test::writeFileExactly(b + L"\\" + name, test::ansiOf(name)));
    std::wstring own = line + L" " + name;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, own.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                               nullptr, b.c_str(), &startup, &process));
    started.push_back(process);
  }
  // All let go at once, so each looks for an open window before any has made one.
  for (const PROCESS_INFORMATION& p : started) ResumeThread(p.hThread);
  // All but one end with 0; the one that stays has every file.
  int ended = 0;
  ASSERT_TRUE(test::waitFor([&] {
    ended = 0;
    for (const PROCESS_INFORMATION& p : started)
      ended += WaitForSingleObject(p.hProcess, 0) == WAIT_OBJECT_0;
    return ended == kStarts - 1;
  }));
  HWND main = FindWindowA(kMainClass, nullptr);
  ASSERT_NE(main, nullptr);
  HWND list = FindWindowExA(main, nullptr, WC_LISTVIEWA, nullptr);
  EXPECT_TRUE(test::waitFor([&] { return test::rowsShown(list) == kStarts; }));
  EXPECT_EQ(test::windowsOfClass(kMainClass), 1);
  for (const PROCESS_INFORMATION& p : started) {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(p.hProcess, &code);
    if (code != STILL_ACTIVE) {
      EXPECT_EQ(code, 0u);
    }
    TerminateProcess(p.hProcess, 1);
    // Gone before the next test looks for an open window.
    EXPECT_EQ(WaitForSingleObject(p.hProcess, test::kPatienceMs), WAIT_OBJECT_0);
    CloseHandle(p.hThread);
    CloseHandle(p.hProcess);
  }
}

// A start with files waits for the turn that another start holds, and then finds the window
// that start made: here the test's own main window, which gets the files as a drop.
TEST_F(StartWithFiles, AStartWaitsForTheTurnOfTheOneBeforeIt) {
  const std::wstring b = base();
  ASSERT_TRUE(test::writeFileExactly(b + L"\\waited.txt", "waited"));
  std::optional<StartTurn> turn(std::in_place);
  ASSERT_TRUE(turn->held());
  std::wstring line = L"\"" + test::wideOf(test::programFolder()) + L"Vorlix.exe\" waited.txt";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, b.c_str(),
                             &startup, &started));
  const KernelHandle process(started.hProcess), thread(started.hThread);
  Sleep(1500);
  EXPECT_EQ(test::windowsOfClass(kMainClass), 0) << "it did not wait";
  EXPECT_EQ(WaitForSingleObject(process.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

  MainWindow main{GetModuleHandleA(nullptr)};
  test::DropRecorder dropped(main);
  ASSERT_TRUE(test::showMainWindow(main, nullptr, &dropped.batches()));
  turn.reset();
  ASSERT_TRUE(
      test::pumpUntil([&] { return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; }));
  DWORD code = 1;
  GetExitCodeProcess(process.get(), &code);
  EXPECT_EQ(code, 0u);
  ASSERT_TRUE(test::pumpUntil([&] { return dropped.batches().running() == 0; }));
  const auto drops = dropped.drops();
  ASSERT_EQ(drops.size(), 1u);
  ASSERT_EQ(drops[0].size(), 1u);
  EXPECT_EQ(drops[0][0].path.native(), b + L"\\waited.txt");
}

// Other programs may send the window anything: what is not a whole hand-over of ours changes
// nothing, and a good one after it still works.
TEST_F(StartWithFiles, AForeignOrBrokenHandOverChangesNothing) {
  const std::wstring b = base();
  ASSERT_TRUE(test::writeFileExactly(b + L"\\good.txt", "good"));
  test::RealProgram program;
  ASSERT_TRUE(program.started());
  const std::wstring good = b + L"\\good.txt";
  const std::u16string path(good.begin(), good.end());
  std::u16string whole = path + u'\0';
  std::u16string lone = u"C:\\\xD800" + std::u16string(1, u'\0');
  std::u16string unended = path;
  struct Sent {
    ULONG_PTR identifier;
    DWORD bytes;
    const void* data;
  };
  const Sent broken[] = {
      {hand_over::kIdentifier + 1, static_cast<DWORD>(whole.size() * 2), whole.data()},
      {hand_over::kIdentifier, static_cast<DWORD>(whole.size() * 2 - 1), whole.data()},
      {hand_over::kIdentifier, static_cast<DWORD>(lone.size() * 2), lone.data()},
      {hand_over::kIdentifier, static_cast<DWORD>(unended.size() * 2), unended.data()},
      {hand_over::kIdentifier, 0, nullptr},
  };
  for (const Sent& sent : broken) {
    COPYDATASTRUCT data{sent.identifier, sent.bytes, const_cast<void*>(sent.data)};
    DWORD_PTR answer = 7;
    EXPECT_TRUE(SendMessageTimeoutW(program.main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                    SMTO_ABORTIFHUNG, 5000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(FALSE));
  }
  Sleep(300);
  EXPECT_EQ(test::rowsShown(program.list), 0);
  EXPECT_EQ(WaitForSingleObject(program.process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

  COPYDATASTRUCT data{hand_over::kIdentifier, static_cast<DWORD>(whole.size() * 2), whole.data()};
  DWORD_PTR answer = 0;
  EXPECT_TRUE(SendMessageTimeoutW(program.main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                  SMTO_ABORTIFHUNG, 5000, &answer));
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
  EXPECT_TRUE(test::waitFor([&] { return doneWith(program, 1); }));
  EXPECT_EQ(cell(program, 0, kMd5), test::systemDigest("good", CALG_MD5));
}

// Open with on a SHA256SUMS: it is checked as a dropped one is.
TEST_F(StartWithFiles, ASha256SumsIsChecked) {
  const std::wstring b = base();
  std::string list;
  for (const char* name : {"one.iso", "two.iso"}) {
    ASSERT_TRUE(test::writeFileExactly(b + L"\\" + test::wideOf(name), name));
    std::string digest = test::systemDigest(name, CALG_SHA_256);
    CharLowerA(digest.data());
    list += digest + "  " + name + "\n";
  }
  ASSERT_TRUE(test::writeFileExactly(b + L"\\SHA256SUMS", list + std::string(64, '0') + "  x\n"));
  test::RealProgram program(L"\"" + b + L"\\SHA256SUMS\"");
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(test::waitFor([&] { return doneWith(program, 4); }));
  EXPECT_EQ(cell(program, 1, kName), "one.iso");
  EXPECT_EQ(cell(program, 3, kMd5), gbk(u8"找不到文件"));
  EXPECT_TRUE(test::waitFor([&] {
    return test::paneTextOf(program.process.hProcess, program.status, 1) ==
           gbk(u8"校验：2 个相符，1 个未找到");
  }));
}

}  // namespace
}  // namespace vorlix
