// Scenes for tools/screenshot: each stages the program's windows, tells the script through the
// file named by VORLIX_SCENE_READY that it may take the picture, and holds still a while.
// Without that variable (as under ctest) every scene is skipped.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "app/win32/main_window.h"
#include "harness.h"
#include "windows/win32/about_window.h"

namespace vorlix {
namespace {

constexpr DWORD kSettleMs = 700, kHoldMs = 8000;

// The marker's Unix path as the Windows side sees it; empty when no scene is wanted.
std::string sceneMarker() {
  const char* path = std::getenv("VORLIX_SCENE_READY");
  if (!path || !*path) return {};
  std::string marker = path[0] == '/' ? std::string("Z:") + path : path;
  for (char& c : marker) {
    if (c == '/') c = '\\';
  }
  return marker;
}

void signalReady(const std::string& marker) {
  HANDLE file = CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

TEST(Scenes, about) {
  const std::string marker = sceneMarker();
  if (marker.empty()) GTEST_SKIP() << "only for tools/screenshot";
  MainWindow main(GetModuleHandleA(nullptr));
  ASSERT_TRUE(main.create({}));
  main.show(SW_SHOWNORMAL);
  test::pump();
  AboutWindow about(GetModuleHandleA(nullptr), [](const std::string&) {});
  // The picture is taken while openModal waits; then the window is asked to close.
  std::thread director([&] {
    Sleep(kSettleMs);
    signalReady(marker);
    Sleep(kHoldMs);
    if (HWND w = FindWindowA(AboutWindow::kClassName, nullptr)) PostMessageA(w, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(about.openModal(main.window()));
  director.join();
}

}  // namespace
}  // namespace vorlix
