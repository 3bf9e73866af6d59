// A start with files: its command line through the system's own splitting into full paths, the
// open main window found in another process of the same user, and the hand-over to a window:
// taken, refused, gone or hung.
#include "app/hand_over.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/win32/hand_over.h"
#include "base/win32/handle.h"
#include "base/win32/window.h"
#include "harness.h"
#include "remote.h"

namespace vorlix {
namespace {

using Paths = std::vector<std::u16string>;

std::u16string u16(const std::wstring& text) { return {text.begin(), text.end()}; }

const std::wstring kEmoji = L"\xD83D\xDE00";                   // 😀
const std::wstring kHangul = L"\xD55C\xAD6D\xC5B4";            // 한국어
const std::wstring kArabic = L"\x0639\x0631\x0628\x064A";      // عربي
constexpr char kReceiverClass[] = "Vorlix.HandOverTest";       // not the main window's
constexpr char kNewStartVariable[] = "VORLIX_TEST_NEW_START";  // set for the child below

TEST(HandOverCommandLine, TheSystemsSplittingGivesFullPathsInOrder) {
  const std::wstring folder = L"C:\\Users\\me\\Desktop";
  const std::u16string in = u16(folder) + u"\\";
  std::wstring deep = L"D:";
  while (deep.size() < 1200) deep += L"\\" + std::wstring(200, L'd');
  deep += L"\\f.bin";
  const std::wstring program = L"\"C:\\Program Files\\Vorlix\\Vorlix.exe\"";
  struct Case {
    std::wstring line;
    Paths paths;
  };
  const Case cases[] = {
      {L"", {}},  // where CommandLineToArgvW gives the program's own path
      {program, {}},
      {L"Vorlix.exe a.txt b.txt", {in + u"a.txt", in + u"b.txt"}},
      {program + L" \"My Files\\read me.txt\" c.txt",
       {in + u"My Files\\read me.txt", in + u"c.txt"}},
      {L"Vorlix.exe\ta.txt \t  b.txt ", {in + u"a.txt", in + u"b.txt"}},
      {L"Vorlix.exe \"\" a.txt \"\"", {in + u"a.txt"}},  // empty arguments give no path
      {L"Vorlix.exe ..\\up.txt \\root.txt D:x.txt",
       {u"C:\\Users\\me\\up.txt", u"C:\\root.txt", u"D:\\x.txt"}},
      // Backslashes count only before a quote: 2n of them are n, 2n+1 are n and a quote.
      {L"Vorlix.exe C:\\a\\\\b.txt", {u"C:\\a\\b.txt"}},
      // A folder's trailing separator stays: it names the folder.
      {L"Vorlix.exe \"C:\\dir\\\\\" x.txt", {u"C:\\dir\\", in + u"x.txt"}},
      {L"Vorlix.exe \"C:\\dir\\\" x.txt", {u"C:\\dir\" x.txt"}},  // a folder quoted carelessly
      {L"Vorlix.exe a\\\\\\\"b", {in + u"a\\\"b"}},
      {L"Vorlix.exe \"" + deep + L"\"", {u16(deep)}},
      {L"Vorlix.exe " + kEmoji + L".txt \"\\\\srv\\pub\\" + kHangul + L" " + kArabic + L".txt\"",
       {in + u16(kEmoji) + u".txt", u"\\\\srv\\pub\\" + u16(kHangul + L" " + kArabic) + u".txt"}},
      {L"Vorlix.exe name. \"name. \" NUL.txt", {in + u"name.", in + u"name. ", in + u"NUL.txt"}},
      {L"Vorlix.exe \"\\\\?\\C:\\a\\..\\b. \"", {u"\\\\?\\C:\\a\\..\\b. "}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(commandLinePaths(c.line.c_str(), folder), c.paths) << test::ansiOf(c.line);
  }
}

TEST(HandOverCommandLine, ThisProcessAgainstItsCurrentFolder) {
  test::TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  // Below MAX_PATH: past it, Wine crashed in this test (at 1000 characters), and its shell's
  // removal of so deep a temporary folder empties the current folder instead.
  const std::wstring folder =
      test::folderOfLength(test::wideOf(temp.path()) + L"\\" + kEmoji + L" " + kHangul, 200);
  const std::wstring before = currentFolder();
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  const std::wstring now = currentFolder();
  const Paths paths = commandLinePaths();
  SetCurrentDirectoryW(before.c_str());
  EXPECT_EQ(now, folder);
  EXPECT_EQ(paths, commandLinePaths(GetCommandLineW(), folder));
}

// A window of the test's own that takes hand-overs as the main window does.
class Receiver : public Window<Receiver> {
 public:
  ~Receiver() { destroyWindow(); }
  bool create(DWORD style = WS_OVERLAPPEDWINDOW) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    return registerClass(instance, {kReceiverClass}) &&
           createWindow(instance, kReceiverClass, "receiver", style, 0, {0, 0, 300, 200}, nullptr);
  }
  std::vector<Paths> received() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }
  // A sender that gave up waiting has freed its block; a window of this process gets its pointer.
  void stopReading() { reading_ = false; }
  void destroy() { destroyWindow(); }

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COPYDATA) return byDefault(message, wParam, lParam);
    if (!reading_) return FALSE;
    auto paths = handedOverPaths(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    if (!paths) return FALSE;
    const std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back(std::move(*paths));
    return TRUE;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Paths> received_;
  std::atomic<bool> reading_{true};
};

// A receiver on a thread of its own, which handles its messages or, when hung, none until
// released.
class ReceiverThread {
 public:
  explicit ReceiverThread(bool hung) : release_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    KernelHandle ready(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    thread_ = std::thread([this, hung, &ready] {
      const bool made = receiver_.create();
      threadId_ = GetCurrentThreadId();
      SetEvent(ready.get());
      if (!made) return;
      if (hung) {
        WaitForSingleObject(release_.get(), INFINITE);
        receiver_.stopReading();
      } else {
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
      }
      receiver_.destroy();  // on its own thread
    });
    WaitForSingleObject(ready.get(), INFINITE);
  }
  ~ReceiverThread() {
    SetEvent(release_.get());
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND window() const { return receiver_.window(); }
  std::vector<Paths> received() const { return receiver_.received(); }

 private:
  KernelHandle release_;
  Receiver receiver_;
  std::atomic<DWORD> threadId_{0};
  std::thread thread_;
};

Paths awkwardPaths() {
  std::u16string deep = u"C:";
  while (deep.size() < 3000) deep += u"\\" + std::u16string(250, u'd');
  return {u"C:\\dir\\" + u16(kEmoji) + u".txt",
          u"\\\\srv\\pub\\" + u16(kHangul) + u"\\" + u16(kArabic) + u".txt", deep + u"\\f.bin",
          u"C:\\My Files\\name. ", u"C:\\dir\\" + u16(kEmoji) + u".txt"};
}

TEST(HandOverWindow, AWindowOnAnotherThreadTakesThePathsOnce) {
  ReceiverThread receiver(false);
  ASSERT_TRUE(receiver.window());
  EXPECT_EQ(handOverTo(receiver.window(), awkwardPaths()), HandOverResult::Delivered);
  EXPECT_EQ(handOverTo(receiver.window(), {u"C:\\b.txt"}), HandOverResult::Delivered);
  EXPECT_EQ(receiver.received(), (std::vector<Paths>{awkwardPaths(), {u"C:\\b.txt"}}));
}

TEST(HandOverWindow, RefusedOrGone) {
  ReceiverThread receiver(false);
  ASSERT_TRUE(receiver.window());
  // Paths that the receiver would refuse are not sent at all.
  for (const Paths& paths : {Paths{}, Paths{u"C:\\a", u""}, Paths{u"C:\\\xD800"}})
    EXPECT_EQ(handOverTo(receiver.window(), paths), HandOverResult::Refused);
  // Blocks that are not a whole hand-over of ours: the receiving side gives nothing.
  const std::u16string units(u"C:\\a\0", 5);
  COPYDATASTRUCT other{hand_over::kIdentifier + 1, 10, const_cast<char16_t*>(units.data())};
  COPYDATASTRUCT odd{hand_over::kIdentifier, 9, const_cast<char16_t*>(units.data())};
  for (COPYDATASTRUCT* data : {&other, &odd, static_cast<COPYDATASTRUCT*>(nullptr)})
    EXPECT_EQ(SendMessageW(receiver.window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(data)),
              FALSE);
  EXPECT_TRUE(receiver.received().empty());

  // A window that does not know the message answers no.
  WindowHandle stranger(
      CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
  ASSERT_TRUE(stranger);
  EXPECT_EQ(handOverTo(stranger.get(), {u"C:\\a"}), HandOverResult::Refused);
  HWND gone = stranger.get();
  stranger.reset();
  EXPECT_EQ(handOverTo(gone, {u"C:\\a"}), HandOverResult::NoWindow);
  EXPECT_EQ(handOverTo(nullptr, {u"C:\\a"}), HandOverResult::NoWindow);
}

TEST(HandOverWindow, AHungWindowIsNoAnswerWithinTheTimeOut) {
  ReceiverThread hung(true);
  ASSERT_TRUE(hung.window());
  // The hung thread is released only after this returns, so it must return by itself.
  EXPECT_EQ(handOverTo(hung.window(), {u"C:\\a"}, 300), HandOverResult::NoAnswer);
  EXPECT_TRUE(hung.received().empty());
}

TEST(HandOverFinder, FindsTheRealProgramsMainWindowAndNeverOurOwn) {
  MainWindow own{GetModuleHandleA(nullptr)};
  ASSERT_TRUE(test::showMainWindow(own));
  EXPECT_NE(findOpenMainWindow(), own.window());
  test::RealProgram program;
  ASSERT_TRUE(program.started());
  EXPECT_EQ(findOpenMainWindow(), program.main);
}

// The child started below: a new start with files, handing its command line's paths over to the
// test's receiver in the process that started it.
TEST(HandOverNewStart, HandsItsCommandLineOver) {
  if (!GetEnvironmentVariableA(kNewStartVariable, nullptr, 0))
    GTEST_SKIP() << "run by HandOverFromAnotherProcess";
  HWND receiver = findOpenMainWindow(kReceiverClass);
  ASSERT_TRUE(receiver);
  EXPECT_EQ(handOverTo(receiver, commandLinePaths()), HandOverResult::Delivered);
}

TEST(HandOverFromAnotherProcess, TheCommandLineOfANewStartArrivesWhole) {
  test::TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  // A current folder whose name the code page lacks. Not past MAX_PATH, as above: there Wine's
  // CreateProcessW broke the caller's heap.
  const std::wstring folder =
      test::folderOfLength(test::wideOf(temp.path()) + L"\\" + kEmoji + L" " + kHangul, 100);
  const std::wstring up = folder.substr(0, folder.rfind(L'\\'));
  Receiver receiver;
  ASSERT_TRUE(receiver.create());

  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring line = L"\"" + std::wstring(self) + L"\" a.txt \"" + kArabic +
                      L" b.txt.\" ..\\c.txt \"\" \"C:\\x\\\\\" \"\\\\?\\C:\\a\\..\\b\"";
  SetEnvironmentVariableA(kNewStartVariable, "1");
  SetEnvironmentVariableA("GTEST_FILTER", "HandOverNewStart.*");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      folder.c_str(), &startup, &child);
  SetEnvironmentVariableA(kNewStartVariable, nullptr);
  SetEnvironmentVariableA("GTEST_FILTER", nullptr);
  ASSERT_TRUE(started) << GetLastError();
  const KernelHandle process(child.hProcess), thread(child.hThread);
  ASSERT_TRUE(test::pumpUntil(
      [&] { return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; }, 30000));
  DWORD code = 1;
  GetExitCodeProcess(process.get(), &code);
  EXPECT_EQ(code, 0u) << "the child's own checks";
  EXPECT_EQ(
      receiver.received(),
      (std::vector<Paths>{{u16(folder + L"\\a.txt"), u16(folder + L"\\" + kArabic + L" b.txt."),
                           u16(up + L"\\c.txt"), u"C:\\x\\", u"\\\\?\\C:\\a\\..\\b"}}));
}

}  // namespace
}  // namespace vorlix
