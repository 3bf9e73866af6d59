// The user interface thread's loop lives through a failed GetMessage: under Wine a drop too
// large for the thread's stack makes GetMessage fail, and a loop that took that for the end
// closed the program with every row.
#include "base/win32/message_loop.h"

#include <windows.h>
#include <gtest/gtest.h>

namespace vorlix {
namespace {

int failuresLeft = 0;
int timerCalls = 0;
bool done = false;

BOOL failingFirst(LPMSG message, HWND window, UINT first, UINT last) {
  if (failuresLeft > 0) {
    --failuresLeft;
    return -1;
  }
  return GetMessageA(message, window, first, last);
}

void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
  // The messages after the failures still arrive and are handled.
  if (++timerCalls == 3) done = true;
}

TEST(MessageLoop, AFailedGetMessageEndsNothing) {
  failuresLeft = 5;
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, &onTimer);
  ASSERT_NE(timer, 0u);
  EXPECT_TRUE(runMessageLoop(done, &failingFirst));
  KillTimer(nullptr, timer);
  EXPECT_EQ(failuresLeft, 0);
  EXPECT_EQ(timerCalls, 3);
}

TEST(MessageLoop, WmQuitEndsItAndIsPostedAgain) {
  bool never = false;
  PostQuitMessage(7);
  EXPECT_FALSE(runMessageLoop(never));
  MSG message{};
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 7u);
}

}  // namespace
}  // namespace vorlix
