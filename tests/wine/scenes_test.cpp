// Scenes for tools/screenshot: each stages the program's windows, tells the script through the
// file named by VORLIX_SCENE_READY that it may take the picture, and holds still a while.
// Without that variable (as under ctest) every scene is skipped.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <wincrypt.h>  // CALG_SHA_256

#include <cstdlib>
#include <string>
#include <thread>

#include "app/win32/application.h"
#include "app/win32/main_window.h"
#include "harness.h"
#include "support/gbk.h"
#include "windows/win32/about_window.h"

namespace vorlix {
namespace {

using test::gbk;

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
  ASSERT_TRUE(test::showMainWindow(main));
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

// A main window with the rows of a real batch over a few files, the second row selected.
class TableScene {
 public:
  TableScene() {
    const std::string names[] = {gbk(u8"报告.docx"), "setup.exe", gbk(u8"照片.jpg"), "readme.txt"};
    std::vector<std::string> paths;
    for (unsigned i = 0; i < 4; ++i)
      paths.push_back(folder_.file(names[i], test::pattern(150000 * i + 999, i)));
    EXPECT_TRUE(test::showApplication(app_));
    app_.batches().start(test::membersOf(paths));
    test::pumpUntil([&] { return app_.batches().running() == 0 && !main().progress().isOpen(); });
    SetForegroundWindow(main().window());
    SetFocus(main().list());
    ListView_SetItemState(main().list(), 1, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    test::pumpFor(300);
  }
  MainWindow& main() { return app_.mainWindow(); }
  Application& app() { return app_; }

 private:
  test::TempFolder folder_;
  Application app_{GetModuleHandleA(nullptr), [] {}};
};

// Tells the script to take the picture once the scene has settled, and keeps the windows alive
// meanwhile.
void holdForPicture(const std::string& marker) {
  test::pumpFor(kSettleMs);
  signalReady(marker);
  test::pumpFor(kHoldMs);
}

TEST(Scenes, rows) {
  const std::string marker = sceneMarker();
  if (marker.empty()) GTEST_SKIP() << "only for tools/screenshot";
  TableScene scene;
  holdForPicture(marker);
}

// The same rows scrolled to their last columns: the path and the SHA-256.
TEST(Scenes, sha256) {
  const std::string marker = sceneMarker();
  if (marker.empty()) GTEST_SKIP() << "only for tools/screenshot";
  TableScene scene;
  // To the paths: the SHA256 column whole after them, and the start of SHA512.
  HWND list = scene.main().list();
  int toPath = 0;
  for (int column = 0; column < static_cast<int>(ResultColumn::Path); ++column)
    toPath += ListView_GetColumnWidth(list, column);
  ListView_Scroll(list, toPath, 0);
  holdForPicture(marker);
}

TEST(Scenes, menu) {
  const std::string marker = sceneMarker();
  if (marker.empty()) GTEST_SKIP() << "only for tools/screenshot";
  TableScene scene;
  HWND list = scene.main().list();
  RECT row{};
  ListView_GetItemRect(list, 1, &row, LVIR_BOUNDS);
  POINT at{row.left + 70, (row.top + row.bottom) / 2};
  POINT screen = at;
  ClientToScreen(list, &screen);
  SetCursorPos(screen.x, screen.y);
  // The menu's own loop runs while the picture is taken; then Esc closes it.
  std::thread director([&] {
    Sleep(kSettleMs);
    signalReady(marker);
    Sleep(kHoldMs);
    if (HWND popup = FindWindowA("#32768", nullptr)) PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  PostMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageA(list, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  test::pumpFor(kSettleMs + kHoldMs + 500);
  director.join();
}

// A checksum line copied from a download page marks the row of the same file; the selected row
// keeps its highlight, and a name the code page lacks shows whole.
TEST(Scenes, matches) {
  const std::string marker = sceneMarker();
  if (marker.empty()) GTEST_SKIP() << "only for tools/screenshot";
  test::TempFolder folder;
  const std::wstring base = test::wideOf(folder.path());
  const std::wstring names[] = {L"\x62A5\x544A.docx", L"setup.exe", L"\xD55C\xAD6D\xC5B4.txt",
                                L"readme.txt"};  // 报告.docx, 한국어.txt
  std::vector<BatchMember> members;
  for (unsigned i = 0; i < 4; ++i) {
    const std::wstring path = base + L"\\" + names[i];
    test::writeFileExactly(path, test::pattern(150000 * i + 999, i));
    members.push_back({test::ansiOf(path), FilePath(path)});
  }
  Application app{GetModuleHandleA(nullptr), [] {}};
  ASSERT_TRUE(test::showApplication(app));
  app.batches().start(members);
  test::pumpUntil([&] { return app.batches().running() == 0; });
  // As a user copies "sha1  name" from a download page.
  const std::string line =
      app.mainWindow().table().cellText(2, ResultColumn::Sha1) + "  " + test::ansiOf(names[2]);
  ASSERT_TRUE(test::putClipboardText(line));
  SetForegroundWindow(app.mainWindow().window());
  SetFocus(app.mainWindow().list());
  ListView_SetItemState(app.mainWindow().list(), 1, LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  holdForPicture(marker);
}

// A SHA256SUMS dropped with the download: the files it names turn green or red, each with its
// mark, one it names that is not there grey, and the status bar counts each apart. In high
// contrast, with the colours of High Contrast Black, the marks alone tell.
void showChecksums(const std::string& marker, bool highContrast) {
  test::TempFolder folder;
  const std::wstring base = test::wideOf(folder.path());
  const char* const names[] = {"ubuntu-24.04-desktop-amd64.iso", "ubuntu-24.04-server-amd64.iso",
                               "ubuntu-24.04-netboot-amd64.tar.gz"};
  std::string list;
  for (unsigned i = 0; i < 3; ++i) {
    const std::string content = test::pattern(120000 * i + 4321, i);
    if (i < 2) test::writeFileExactly(base + L"\\" + test::wideOf(names[i]), content);
    std::string digest = test::systemDigest(i == 1 ? content + "!" : content, CALG_SHA_256);
    CharLowerA(digest.data());
    list += digest + " *" + names[i] + "\n";
  }
  test::writeFileExactly(base + L"\\SHA256SUMS", list);
  constexpr INT kElements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNTEXT};
  const COLORREF black[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)};
  COLORREF saved[4] = {};
  for (int i = 0; i < 4; ++i) saved[i] = GetSysColor(kElements[i]);
  if (highContrast) SetSysColors(4, kElements, black);
  Application app{GetModuleHandleA(nullptr), [] {}, [highContrast] { return highContrast; }};
  ASSERT_TRUE(test::showApplication(app));
  app.batches().start({{folder.path() + "\\SHA256SUMS", FilePath(base + L"\\SHA256SUMS")}});
  test::pumpUntil([&] { return app.batches().running() == 0; });
  SetForegroundWindow(app.mainWindow().window());
  holdForPicture(marker);
  if (highContrast) SetSysColors(4, kElements, saved);
}

TEST(Scenes, checksums) {
  const std::string marker = sceneMarker();
  if (marker.empty()) GTEST_SKIP() << "only for tools/screenshot";
  showChecksums(marker, false);
}

TEST(Scenes, contrast) {
  const std::string marker = sceneMarker();
  if (marker.empty()) GTEST_SKIP() << "only for tools/screenshot";
  showChecksums(marker, true);
}

TEST(Scenes, progress) {
  const std::string marker = sceneMarker();
  if (marker.empty()) GTEST_SKIP() << "only for tools/screenshot";
  TableScene scene;
  ProgressWindow& progress = scene.main().progress();
  ASSERT_TRUE(progress.open());
  const std::string step = gbk(u8"正在检测SHA1：D:\\下载\\ubuntu-24.04-desktop-amd64.iso");
  progress.setStep(step);
  scene.main().setPaneText(0, step);
  progress.setBar(ProgressBar::Batch, 66);
  progress.setBar(ProgressBar::File, 40);
  holdForPicture(marker);
}

}  // namespace
}  // namespace vorlix
