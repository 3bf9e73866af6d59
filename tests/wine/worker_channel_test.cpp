// The way from the workers to the windows, with workers that the tests script: reports arrive in
// order and whole, the latest progress shows, the progress window and "检测完成" wait until no
// batch works through its list, nothing that another program sends is trusted, a batch that
// cannot start says so, and every handle outlives what uses it.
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
#include "engine/batch.h"
#include "harness.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::Gate;
using test::gbk;
using test::pump;
using test::pumpFor;
using test::pumpUntil;

using test::digestText;
using test::progressOf;

// Lists a file and tells its digests, as the worker does.
void hashed(BatchHost& host, std::size_t number, const std::string& name, std::uint8_t byte) {
  host.report(test::listedFile(name));
  host.report(test::readFile(number, byte));
}

// Ten pieces long: each piece read moves the file's bar by ten.
constexpr std::int64_t kTenPieces = 10 * static_cast<std::int64_t>(kPieceSize);

class WorkerChannelTest : public test::ScriptedBatchFixture {
 protected:
  int position(ProgressBar bar) {
    return static_cast<int>(SendMessageA(main.progress().bar(bar), PBM_GETPOS, 0, 0));
  }
  bool waitEnd() {
    return pumpUntil([&] { return batches->running() == 0; });
  }
};

TEST_F(WorkerChannelTest, ReportsArriveInOrderAndTheLatestProgressShows) {
  Gate halfway, rest;
  startScript([&](BatchHost& host) {
    for (int i = 0; i < 50; ++i)
      hashed(host, i, "row" + std::to_string(i), static_cast<std::uint8_t>(i));
    for (int pieces = 0; pieces <= 4; ++pieces)
      host.report(progressOf(1, 3, pieces, kTenPieces, "C:\\x"));
    halfway.open();
    rest.wait();
    host.report(progressOf(2, 3, 1, 3, "C:\\y", true));
    hashed(host, 50, "last", 0xEE);
    host.report(Ended{});
  });
  halfway.wait();
  // The tick shows the latest progress: the step, both bars and the status bar's first pane.
  EXPECT_TRUE(pumpUntil([&] {
    return test::windowText(main.progress().stepLabel()) == gbk(u8"正在检测MD5：C:\\x");
  }));
  EXPECT_EQ(position(ProgressBar::Batch), 33);
  EXPECT_EQ(position(ProgressBar::File), 40);
  EXPECT_EQ(main.paneText(0), gbk(u8"正在检测MD5：C:\\x"));
  ASSERT_EQ(main.table().rowCount(), 50);
  for (int i = 0; i < 50; ++i) {
    const auto byte = static_cast<std::uint8_t>(i);
    EXPECT_EQ(main.table().cellText(i, ResultColumn::Name), "row" + std::to_string(i));
    EXPECT_EQ(main.table().cellText(i, ResultColumn::Md5), digestText(DigestKind::Md5, byte));
    EXPECT_EQ(main.table().cellText(i, ResultColumn::Sha1), digestText(DigestKind::Sha1, byte));
    EXPECT_EQ(main.table().cellText(i, ResultColumn::Sha256), digestText(DigestKind::Sha256, byte));
  }
  rest.open();
  ASSERT_TRUE(waitEnd());
  EXPECT_EQ(main.table().rowCount(), 51);
  EXPECT_EQ(main.table().cellText(50, ResultColumn::Path), "C:\\last");
  EXPECT_EQ(main.paneText(0), gbk(u8"检测完成"));
  EXPECT_TRUE(pumpUntil([&] { return !main.progress().isOpen(); }));
}

// A row still in work shows "获取中..." and no digests; its digests arrive as they are told.
TEST_F(WorkerChannelTest, ARowInWorkShowsItIsInWork) {
  Gate listed, go;
  startScript([&](BatchHost& host) {
    host.report(test::listedFile("big.iso"));
    listed.open();
    go.wait();
    host.report(test::readFile(0, 0xAB));
    host.report(Ended{});
  });
  listed.wait();
  ASSERT_TRUE(pumpUntil([&] { return main.table().rowCount() == 1; }));
  EXPECT_EQ(main.table().cellText(0, ResultColumn::Md5), gbk(u8"获取中..."));
  EXPECT_EQ(main.table().cellText(0, ResultColumn::Sha1), "");
  EXPECT_EQ(main.table().cellText(0, ResultColumn::Sha256), "");
  EXPECT_EQ(main.table().cellText(0, ResultColumn::Size), "3");
  EXPECT_EQ(main.table().cellText(0, ResultColumn::Modified), "2012-3-5 9:7:3");
  go.open();
  ASSERT_TRUE(waitEnd());
  EXPECT_EQ(main.table().cellText(0, ResultColumn::Md5), digestText(DigestKind::Md5, 0xAB));
}

// Takes what the workers reported, as a wake-up does, with no tick to show it between.
void takeWithoutTick() {
  MSG message;
  while (PeekMessageA(&message, nullptr, kBatchReports, kBatchReports, PM_REMOVE))
    DispatchMessageA(&message);
}

// A file's end and the next file's first step, taken by two wake-ups before a tick shows either:
// the lower bar still goes where the end left it, as the next step leaves it alone.
TEST_F(WorkerChannelTest, ABarTakenButNotShownYetIsNotLostToTheNextStep) {
  Gate firstDone, secondTold, secondDone, go;
  startScript([&](BatchHost& host) {
    host.report(test::listedFile("a"));
    host.report(progressOf(1, 2, 10, kTenPieces, "C:\\a", true));
    host.report(test::readFile(0, 0x01));
    firstDone.open();
    secondTold.wait();
    host.report(progressOf(2, 2, 0, kTenPieces, "C:\\b"));
    host.report(test::listedFile("b"));
    secondDone.open();
    go.wait();
    host.report(Ended{});
  });
  // Nothing is pumped meanwhile, so no tick comes between the two takes.
  firstDone.wait();
  takeWithoutTick();
  secondTold.open();
  secondDone.wait();
  takeWithoutTick();
  ASSERT_TRUE(pumpUntil([&] {
    return test::windowText(main.progress().stepLabel()) == gbk(u8"正在检测MD5：C:\\b");
  }));
  EXPECT_EQ(position(ProgressBar::Batch), 100);
  EXPECT_EQ(position(ProgressBar::File), 100);
  go.open();
  ASSERT_TRUE(waitEnd());
}

TEST_F(WorkerChannelTest, TheProgressWindowAndTheEndWaitForTheLastBatch) {
  Gate bWorks, aDone, bEnds;
  startScript([&](BatchHost& host) {
    bWorks.wait();
    hashed(host, 0, "a", 0xA);
    host.report(Ended{});
    aDone.open();
  });
  startScript([&](BatchHost& host) {
    host.report(progressOf(1, 2, 1, kTenPieces, "C:\\b"));
    bWorks.open();
    bEnds.wait();
    host.report(Ended{});
  });
  aDone.wait();
  ASSERT_TRUE(pumpUntil([&] { return batches->running() == 1; }));
  // b's progress shows on a tick; a close that a's end asked for would come meanwhile.
  EXPECT_TRUE(pumpUntil([&] { return main.paneText(0) == gbk(u8"正在检测MD5：C:\\b"); }))
      << main.paneText(0);
  pumpFor(2 * Batches::kTickMs);
  EXPECT_TRUE(main.progress().isOpen()) << "b still works";
  bEnds.open();
  ASSERT_TRUE(waitEnd());
  EXPECT_TRUE(pumpUntil([&] { return !main.progress().isOpen(); }));
  EXPECT_EQ(main.paneText(0), gbk(u8"检测完成"));
}

// A batch that ends at a file leaves the progress window with its last texts; while its user
// reads why, it no longer works through its list, so another batch that ends shows the end.
TEST_F(WorkerChannelTest, ABatchAtItsFailureLeavesTheEndToTheOthers) {
  test::BoxWatcher boxes;
  boxes.setAutoClose(false);
  startScript([&](BatchHost& host) {
    host.report(test::listedFile("locked"));
    host.report(progressOf(1, 1, 0, 3, "C:\\locked"));
    host.report(Failure{"cannot open"});
    host.report(Ended{});
  });
  ASSERT_TRUE(pumpUntil([&] { return boxes.boxes().size() == 1; }));
  // The box comes from the worker; the window takes the reports before it on a tick.
  EXPECT_TRUE(pumpUntil([&] { return main.paneText(0) == gbk(u8"正在检测MD5：C:\\locked"); }))
      << main.paneText(0);
  pumpFor(2 * Batches::kTickMs);
  EXPECT_TRUE(main.progress().isOpen());

  startScript([&](BatchHost& host) {
    host.report(progressOf(1, 2, 0, 3, "C:\\b"));
    hashed(host, 0, "b", 0xB);
    hashed(host, 1, "c", 0xC);
    host.report(Ended{});
  });
  // The end shows while the failure is still up.
  ASSERT_TRUE(pumpUntil([&] { return batches->running() == 1; }));
  EXPECT_EQ(main.table().rowCount(), 3);
  EXPECT_EQ(main.paneText(0), gbk(u8"检测完成"));
  EXPECT_TRUE(pumpUntil([&] { return !main.progress().isOpen(); }));
  EXPECT_EQ(boxes.boxes().at(0).text, "cannot open");
  EXPECT_EQ(boxes.boxes().at(0).title, gbk(u8"信息："));

  // Its worker goes on once the user has seen it, and ends quietly.
  boxes.closeAll();
  ASSERT_TRUE(waitEnd());
  EXPECT_EQ(main.paneText(0), gbk(u8"检测完成"));
  EXPECT_EQ(main.table().cellText(0, ResultColumn::Md5), gbk(u8"获取中..."));
}

TEST_F(WorkerChannelTest, ABatchsLastRowsShowAsItEnds) {
  startScript([&](BatchHost& host) {
    for (int i = 0; i < 100; ++i) {
      hashed(host, i, "row" + std::to_string(i), 0xF);
      Sleep(1);
    }
    host.report(Ended{});
  });
  // Looked at as soon as the end was taken, before a tick could pass.
  ASSERT_TRUE(pumpUntil([&] { return batches->running() == 0; }));
  EXPECT_EQ(ListView_GetItemCount(main.list()), 100);
  EXPECT_EQ(main.table().cellText(99, ResultColumn::Name), "row99");
}

// Clicks, drags and other programs find every control all along a stream of reports.
TEST_F(WorkerChannelTest, AStreamOfReportsHidesNoControl) {
  std::atomic<bool> done{false};
  Gate end;
  startScript([&](BatchHost& host) {
    for (int i = 0; i < 300; ++i) {
      hashed(host, i, "row" + std::to_string(i), 0xF);
      host.report(progressOf(i + 1, 300, i % 11, kTenPieces, "C:\\" + std::to_string(i)));
      Sleep(1);
    }
    done = true;
    end.wait();  // the end closes the progress window
    host.report(Ended{});
  });
  const HWND controls[] = {main.list(),
                           main.statusBar(),
                           main.progress().window(),
                           main.progress().stepLabel(),
                           main.progress().bar(ProgressBar::Batch),
                           main.progress().bar(ProgressBar::File)};
  int hidden = 0;
  EXPECT_TRUE(pumpUntil([&] {
    for (HWND control : controls) hidden += !(GetWindowLongPtrA(control, GWL_STYLE) & WS_VISIBLE);
    return done.load();
  }));
  EXPECT_EQ(hidden, 0);
  end.open();
  ASSERT_TRUE(waitEnd());
  EXPECT_EQ(main.table().rowCount(), 300);
}

LONG CALLBACK countAccessViolations(EXCEPTION_POINTERS* info);
std::atomic<int> accessViolations{0};
LONG CALLBACK countAccessViolations(EXCEPTION_POINTERS* info) {
  if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION) ++accessViolations;
  return EXCEPTION_CONTINUE_SEARCH;
}

// What another program can send: our message numbers and their neighbours, with junk or with
// the number of a running batch whose channel is empty. Nothing may happen.
TEST_F(WorkerChannelTest, MessagesFromElsewhereDoNothing) {
  test::addFiles(main, {"C:\\kept"});
  Gate sent;
  startScript([&](BatchHost& host) {
    sent.wait();
    hashed(host, 0, "worker", 0x77);
    host.report(Ended{});
  });
  void* watch = AddVectoredExceptionHandler(1, &countAccessViolations);
  std::atomic<bool> done{false};
  std::thread stranger([&] {
    for (UINT message = WM_APP; message < WM_APP + 32; ++message) {
      for (WPARAM w : {WPARAM(0x10), WPARAM(1), WPARAM(0), WPARAM(-1)}) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(main.window(), message, w, 0x10, SMTO_NORMAL, 2000, &result);
        PostMessageA(main.window(), message, w, 0x10);
      }
    }
    PostMessageA(main.window(), kProgressCloseDue, main.progress().generation(), 0);
    done = true;
  });
  EXPECT_TRUE(pumpUntil([&] { return done.load(); }));
  stranger.join();
  pumpFor(200);
  RemoveVectoredExceptionHandler(watch);
  EXPECT_EQ(accessViolations.load(), 0);
  EXPECT_EQ(main.table().rowCount(), 1);
  EXPECT_EQ(main.table().cellText(0, ResultColumn::Name), "kept");
  EXPECT_TRUE(main.progress().isOpen()) << "no close was asked for";
  EXPECT_EQ(batches->running(), 1u);
  // The batch's own worker is still heard.
  sent.open();
  ASSERT_TRUE(waitEnd());
  EXPECT_EQ(main.table().cellText(1, ResultColumn::Name), "worker");
}

TEST_F(WorkerChannelTest, ABatchThatCannotStartClosesItsProgressWindowAndSaysSo) {
  const auto failing = [](LPTHREAD_START_ROUTINE, void*) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  };
  startThread = failing;
  test::BoxWatcher boxes;
  startScript([](BatchHost& host) { host.report(Ended{}); });
  EXPECT_TRUE(pumpUntil([&] { return !main.progress().isOpen(); }));
  EXPECT_EQ(batches->running(), 0u);
  const auto seen = boxes.boxes();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, gbk(u8"提示"));
  const std::string why = gbk(u8"检测未能开始: \r\n无法启动检测线程: ");
  EXPECT_EQ(seen[0].text.substr(0, why.size()), why);
  EXPECT_GT(seen[0].text.size(), why.size()) << "the system's reason follows";

  // With another batch running, its progress window stays.
  startThread = &Batches::startDetachedThread;
  Gate go;
  startScript([&](BatchHost& host) {
    go.wait();
    host.report(Ended{});
  });
  startThread = failing;
  startScript([](BatchHost& host) { host.report(Ended{}); });
  pumpFor(100);
  EXPECT_TRUE(main.progress().isOpen());
  EXPECT_EQ(batches->running(), 1u);
  EXPECT_EQ(boxes.boxes().size(), 2u);
  go.open();
}

// A worker that goes on after its windows are gone is heard by nobody and harms nothing.
TEST(WorkerChannelGone, ReportsAfterTheWindowsAreGoneDoNothing) {
  Gate gone;
  std::atomic<bool> done{false};
  {
    MainWindow main{GetModuleHandleA(nullptr)};
    Batches batches(main, [&](std::vector<BatchMember>, BatchHost& host) {
      gone.wait();
      hashed(host, 0, "late", 0x1A);
      host.report(progressOf(1, 2, 1, 3, "C:\\late"));
      host.report(Failure{"late"});
      host.report(Ended{});
      done = true;
    });
    ASSERT_TRUE(test::showMainWindow(main));
    test::BoxWatcher boxes;
    batches.start(test::membersOf({"C:\\x"}));
  }
  test::BoxWatcher boxes;
  gone.open();
  EXPECT_TRUE(pumpUntil([&] { return done.load(); }));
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
