// Sound behaviour of the requests from workers and of the main window's lifetimes: the progress
// window and "检测完成" wait for the last batch, nothing that another program sends is trusted,
// a batch that cannot start says so, and every handle outlives what uses it.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "app/win32/batches.h"
#include "app/win32/main_window.h"
#include "app/win32/messages.h"
#include "app/win32/ui_host.h"
#include "engine/texts.h"
#include "harness.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;
using test::pump;
using test::pumpFor;
using test::pumpUntil;

class WorkerChannelTest : public test::MainWindowFixture {
 protected:
  // Runs body as a worker on a thread of its own with a host for desk, pumping until it is done.
  void asWorker(const std::shared_ptr<WorkerDesk>& desk,
                const std::function<void(UiBatchHost&)>& body) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      {
        UiBatchHost host(main.window(), desk);
        body(host);
      }
      done = true;
      PostMessageA(main.window(), WM_NULL, 0, 0);
    });
    EXPECT_TRUE(pumpUntil([&] { return done.load(); }, 10000));
    worker.join();
    pumpFor(50);  // a close request comes back posted
  }
  static void finish(UiBatchHost& host) {
    host.closeProgress();
    host.setStatus(kBatchDone);
    host.end();
  }
};

TEST_F(WorkerChannelTest, TheProgressWindowAndTheEndWaitForTheLastBatch) {
  for (const bool bothEndTheirListsFirst : {false, true}) {
    SCOPED_TRACE(bothEndTheirListsFirst ? "both lists end, then both batches" : "one by one");
    ASSERT_TRUE(main.progress().open());
    main.setPaneText(0, "");
    auto a = main.openDesk(), b = main.openDesk();
    asWorker(b, [](UiBatchHost& host) { host.setStatus("b works"); });
    if (bothEndTheirListsFirst) {
      // Each has asked to close, neither run that ends it has come yet.
      asWorker(a, [](UiBatchHost& host) { host.closeProgress(); });
      asWorker(b, [](UiBatchHost& host) { host.closeProgress(); });
      asWorker(a, [](UiBatchHost& host) {
        host.setStatus(kBatchDone);
        host.end();
      });
      asWorker(b, [](UiBatchHost& host) {
        host.setStatus(kBatchDone);
        host.end();
      });
    } else {
      asWorker(a, &WorkerChannelTest::finish);
      EXPECT_TRUE(main.progress().isOpen()) << "b still works";
      EXPECT_EQ(main.paneText(0), "b works");
      EXPECT_EQ(main.runningBatches(), 1u);
      asWorker(b, &WorkerChannelTest::finish);
    }
    EXPECT_FALSE(main.progress().isOpen());
    EXPECT_EQ(main.paneText(0), gbk(u8"检测完成"));
    EXPECT_EQ(main.runningBatches(), 0u);
  }
}

TEST_F(WorkerChannelTest, ABatchThatEndsEarlyLeavesTheEndToTheOthers) {
  ASSERT_TRUE(main.progress().open());
  auto failing = main.openDesk(), going = main.openDesk();
  // The batch whose file could not be opened ends without closing anything.
  asWorker(failing, [](UiBatchHost& host) {
    host.setStatus("failed one");
    host.end();
  });
  EXPECT_TRUE(main.progress().isOpen());
  asWorker(going, &WorkerChannelTest::finish);
  EXPECT_FALSE(main.progress().isOpen());
  EXPECT_EQ(main.paneText(0), gbk(u8"检测完成"));
}

LONG CALLBACK countAccessViolations(EXCEPTION_POINTERS* info);
std::atomic<int> accessViolations{0};
LONG CALLBACK countAccessViolations(EXCEPTION_POINTERS* info) {
  if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION) ++accessViolations;
  return EXCEPTION_CONTINUE_SEARCH;
}

// What another program can send: our message numbers and their neighbours, with junk or with
// the number of a running batch whose mailbox is empty. Nothing may happen.
TEST_F(WorkerChannelTest, MessagesFromElsewhereDoNothing) {
  ASSERT_TRUE(main.progress().open());
  main.setCell(main.appendRow(), ResultColumn::Name, "kept");
  auto desk = main.openDesk();
  void* watch = AddVectoredExceptionHandler(1, &countAccessViolations);
  std::atomic<bool> sent{false};
  std::thread stranger([&] {
    for (UINT message = WM_APP; message < WM_APP + 32; ++message) {
      for (WPARAM w : {WPARAM(0x10), WPARAM(desk->id), WPARAM(0), WPARAM(-1)}) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(main.window(), message, w, 0x10, SMTO_NORMAL, 2000, &result);
        PostMessageA(main.window(), message, w, 0x10);
      }
    }
    PostMessageA(main.window(), kProgressCloseDue, main.progress().generation(), 0);
    sent = true;
  });
  EXPECT_TRUE(pumpUntil([&] { return sent.load(); }, 20000));
  stranger.join();
  pumpFor(200);
  RemoveVectoredExceptionHandler(watch);
  EXPECT_EQ(accessViolations.load(), 0);
  EXPECT_EQ(main.rowCount(), 1);
  EXPECT_EQ(main.cellText(0, ResultColumn::Name), "kept");
  EXPECT_TRUE(main.progress().isOpen()) << "no close was asked for";
  EXPECT_EQ(main.runningBatches(), 1u);
  // The batch's own worker is still heard.
  asWorker(desk, [](UiBatchHost& host) {
    host.setCell(host.appendRow(), ResultColumn::Name, "worker");
    host.end();
  });
  EXPECT_EQ(main.cellText(1, ResultColumn::Name), "worker");
}

TEST_F(WorkerChannelTest, ABatchThatCannotStartClosesItsProgressWindowAndSaysSo) {
  Batches batches(main, [](LPTHREAD_START_ROUTINE, void*) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  });
  test::BoxWatcher boxes;
  batches.start(test::membersOf({"C:\\a.txt"}));
  EXPECT_TRUE(pumpUntil([&] { return !main.progress().isOpen(); }, 2000));
  EXPECT_EQ(batches.running(), 0u);
  const auto seen = boxes.boxes();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, gbk(u8"提示"));
  const std::string why = gbk(u8"检测未能开始: \r\n无法启动检测线程: ");
  EXPECT_EQ(seen[0].text.substr(0, why.size()), why);
  EXPECT_GT(seen[0].text.size(), why.size()) << "the system's reason follows";

  // With another batch running, its progress window stays.
  auto running = main.openDesk();
  ASSERT_TRUE(main.progress().open());
  batches.start(test::membersOf({"C:\\b.txt"}));
  pumpFor(100);
  EXPECT_TRUE(main.progress().isOpen());
  EXPECT_EQ(batches.running(), 1u);
  asWorker(running, [](UiBatchHost& host) { host.end(); });
}

// The list's font and the tool bar's images are still there when their controls go.
LRESULT CALLBACK checkAtDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR seen) {
  if (message == WM_DESTROY) {
    auto* ok = reinterpret_cast<int*>(seen);
    if (test::className(window) == WC_LISTVIEWA) {
      HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0));
      ok[0] = GetObjectType(font) == OBJ_FONT;
    } else {
      auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(window, TB_GETIMAGELIST, 0, 0));
      ok[1] = ImageList_GetImageCount(images) == 4;
    }
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

TEST(MainWindowLifetime, IconsFontAndImagesOutliveTheirUsers) {
  int alive[2] = {0, 0};
  {
    MainWindow first{GetModuleHandleA(nullptr)};
    ASSERT_TRUE(test::showMainWindow(first));
    for (HWND control : {first.list(), first.toolBar()})
      SetWindowSubclass(control, &checkAtDestroy, 1, reinterpret_cast<DWORD_PTR>(alive));
  }
  EXPECT_TRUE(alive[0]) << "the list's font";
  EXPECT_TRUE(alive[1]) << "the tool bar's images";
  // The class's icons are not the first window's to destroy.
  MainWindow second{GetModuleHandleA(nullptr)};
  ASSERT_TRUE(test::showMainWindow(second));
  for (int which : {GCLP_HICON, GCLP_HICONSM}) {
    ICONINFO info{};
    const auto icon = reinterpret_cast<HICON>(GetClassLongPtrA(second.window(), which));
    ASSERT_TRUE(GetIconInfo(icon, &info)) << which;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
}

TEST(TempFolder, AFolderThatCannotBeMadeFailsTheTestInsteadOfHanging) {
  EXPECT_NONFATAL_FAILURE(
      {
        test::TempFolder nowhere("Q:\\no such drive\\");
        EXPECT_EQ(nowhere.path(), "");
      },
      "cannot make a folder");
}

}  // namespace
}  // namespace vorlix
