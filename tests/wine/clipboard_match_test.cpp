// Rows whose MD5 or SHA-1 is a digest that another program put on the clipboard are drawn light
// green, and the status bar's second pane says how many there are.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <wincrypt.h>  // CALG_*

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/win32/application.h"
#include "export/win32/exports.h"
#include "harness.h"
#include "support/export_texts.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;
using test::pumpUntil;
using test::systemDigest;

// Run as another program by the tests below: puts VORLIX_CLIPBOARD_TEXT (UTF-8) on the
// clipboard as Unicode text, or CF_TEXT of the code page when VORLIX_CLIPBOARD_PLAIN is set.
TEST(ClipboardSetter, PutsTheTextItIsGiven) {
  const char* text = std::getenv("VORLIX_CLIPBOARD_TEXT");
  if (!text) GTEST_SKIP() << "run by the clipboard tests as another program";
  ASSERT_TRUE(test::openClipboard(nullptr));
  EmptyClipboard();
  std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0)),
                    L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), static_cast<int>(wide.size()));
  if (std::getenv("VORLIX_CLIPBOARD_PLAIN")) {
    const std::string plain = test::ansiOf(wide.c_str());
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, plain.size() + 1);
    memcpy(GlobalLock(block), plain.c_str(), plain.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
  } else {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, wide.size() * sizeof(wchar_t));
    memcpy(GlobalLock(block), wide.data(), wide.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
  }
  CloseClipboard();
}

class ClipboardMatchTest : public test::ApplicationFixture {
 protected:
  // Another program puts text on the clipboard; the main window hears of it as it pumps.
  void copyElsewhere(const std::string& utf8, bool plain = false) {
    SetEnvironmentVariableA("VORLIX_CLIPBOARD_TEXT", utf8.c_str());
    SetEnvironmentVariableA("VORLIX_CLIPBOARD_PLAIN", plain ? "1" : nullptr);
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string line =
        "\"" + std::string(self) + "\" --gtest_filter=ClipboardSetter.PutsTheTextItIsGiven";
    EXPECT_EQ(test::runAndWait(line, nullptr), 0u);
    SetEnvironmentVariableA("VORLIX_CLIPBOARD_TEXT", nullptr);
  }
  std::vector<std::string> files(std::vector<std::string> contents) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < contents.size(); ++i)
      paths.push_back(folder.file("f" + std::to_string(i) + ".bin", contents[i]));
    return paths;
  }
  void runBatch(const std::vector<std::string>& paths) {
    app.batches().start(test::membersOf(paths));
    ASSERT_TRUE(pumpUntil([&] { return app.batches().running() == 0; }));
  }
  std::vector<bool> marks() {
    std::vector<bool> out;
    for (int r = 0; r < main().table().rowCount(); ++r) out.push_back(main().rows().marked(r));
    return out;
  }
  std::string pane() { return main().paneText(1); }
  // The rows marked and the pane's count, as they are once the window has read the clipboard and
  // counted a period later.
  void expectShown(const std::vector<bool>& marked, const std::string& count) {
    pumpUntil([&] { return marks() == marked && pane() == count; });
    EXPECT_EQ(marks(), marked);
    EXPECT_EQ(pane(), count);
  }
  // A pixel of the row's Size cell past its text.
  COLORREF rowColour(int row) {
    RECT cell{};
    ListView_GetSubItemRect(main().list(), row, 3, LVIR_BOUNDS, &cell);
    UpdateWindow(main().list());
    HDC dc = GetDC(main().list());
    const COLORREF c = GetPixel(dc, cell.right - 6, (cell.top + cell.bottom) / 2);
    ReleaseDC(main().list(), dc);
    return c;
  }

  test::TempFolder folder;
};

std::string matching(int n) {
  return gbk(u8"剪贴板中的摘要与 ") + std::to_string(n) + gbk(u8" 个文件相符");
}

TEST_F(ClipboardMatchTest, ADigestCopiedBeforeTheDropMarksItsRowAsItCompletes) {
  const auto paths = files({"alpha", "beta", "gamma"});
  copyElsewhere(u8"下载校验 SHA1: " + systemDigest("beta", CALG_SHA1) + u8"。");
  // Nothing to say of an empty table.
  test::pumpFor(300);
  EXPECT_EQ(pane(), "");
  runBatch(paths);
  expectShown({false, true, false}, matching(1));
  // Drawn light green, black text; the others white.
  EXPECT_EQ(rowColour(1), RGB(198, 239, 206));
  EXPECT_EQ(rowColour(0), RGB(255, 255, 255));
}

// A SHA-256 copied from a page that wraps it over two lines, and a SHA-512, each mark their row;
// before the SHA512 column a SHA-512 matched no row.
TEST_F(ClipboardMatchTest, AWrappedSha256AndASha512MarkTheirRows) {
  const auto paths = files({"alpha", "beta", "gamma"});
  runBatch(paths);
  const std::string sha256 = systemDigest("beta", CALG_SHA_256);
  copyElsewhere("SHA-256:\r\n" + sha256.substr(0, 32) + "\r\n" + sha256.substr(32) + "\r\n");
  expectShown({false, true, false}, matching(1));
  EXPECT_EQ(rowColour(1), RGB(198, 239, 206));
  const std::string sha512 = systemDigest("gamma", CALG_SHA_512);
  ASSERT_EQ(sha512.size(), 128u);
  copyElsewhere(sha512);
  expectShown({false, false, true}, matching(1));
}

TEST_F(ClipboardMatchTest, ChangingTheClipboardMarksAndUnmarksRows) {
  runBatch(files({"alpha", "beta", "gamma"}));
  struct Case {
    const char* what;
    std::string text;
    bool plain;
    std::vector<bool> marks;
    std::string pane;
  };
  const std::string md5Alpha = systemDigest("alpha", CALG_MD5);
  const std::string sha1Gamma = systemDigest("gamma", CALG_SHA1);
  std::string lowerMd5 = md5Alpha;
  CharLowerA(lowerMd5.data());
  const Case cases[] = {
      {"an md5sum line in lower case",
       lowerMd5 + "  f0.bin\n",
       false,
       {true, false, false},
       matching(1)},
      {"a sha1sum list of two rows",
       md5Alpha + " *f0.bin\n" + sha1Gamma + " *f2.bin\n",
       false,
       {true, false, true},
       matching(2)},
      {"the same as plain text of the code page",
       u8"校验：" + sha1Gamma,
       true,
       {false, false, true},
       matching(1)},
      {"a digest of none of the files",
       std::string(40, 'a'),
       false,
       {false, false, false},
       gbk(u8"剪贴板中的摘要与列表中的文件都不相符")},
      {"no digest at all", "hello", false, {false, false, false}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    copyElsewhere(c.text, c.plain);
    expectShown(c.marks, c.pane);
  }
}

// A clipboard manager holds the clipboard open right after another program set it: the digests
// found before stay until the new text can be read, which happens as soon as it is let go.
TEST_F(ClipboardMatchTest, AClipboardHeldOpenHidesNoMatch) {
  runBatch(files({"alpha", "beta"}));
  copyElsewhere(systemDigest("alpha", CALG_SHA1));
  expectShown({true, false}, matching(1));
  // This thread does not pump until the manager holds the clipboard, so the window hears of the
  // change only then.
  test::Gate holding, letGo;
  std::thread manager([&] {
    ASSERT_TRUE(test::putClipboardText(systemDigest("beta", CALG_MD5)));
    EXPECT_TRUE(test::openClipboard(nullptr));
    holding.open();
    letGo.wait();
    CloseClipboard();
  });
  holding.wait();
  test::pumpFor(400);
  EXPECT_EQ(marks(), (std::vector<bool>{true, false})) << "held: the old digests stay";
  letGo.open();
  manager.join();
  expectShown({false, true}, matching(1));
}

// Rows that match one after another are counted in the pane once a period, and every one of
// them is marked, however many digests the clipboard holds.
TEST_F(ClipboardMatchTest, ManyMatchingRowsAreAllCounted) {
  std::vector<std::string> contents;
  std::string list;
  for (int i = 0; i < 300; ++i) {
    contents.push_back("file " + std::to_string(i));
    if (i % 3 != 2) list += systemDigest(contents.back(), CALG_SHA1) + "  f\n";
  }
  for (int i = 0; i < 20000; ++i) list += std::string(40, "0123456789abcdef"[i % 16]) + "\n";
  ASSERT_TRUE(test::putClipboardText(list));
  runBatch(files(contents));
  EXPECT_TRUE(pumpUntil([&] { return pane() == matching(200); })) << pane();
  const std::vector<bool> marked = marks();
  for (size_t i = 0; i < marked.size(); ++i) EXPECT_EQ(marked[i], i % 3 != 2) << i;
}

// The selected row keeps its highlight; the exports give their bytes as before, and after
// "复制MD5" the row just copied is the one marked.
TEST_F(ClipboardMatchTest, TheSelectedRowKeepsItsHighlightAndTheExportsTheirBytes) {
  const auto paths = files({"alpha", "beta"});
  runBatch(paths);
  copyElsewhere(systemDigest("alpha", CALG_SHA1) + "\n" + systemDigest("beta", CALG_SHA1));
  expectShown({true, true}, matching(2));
  SetForegroundWindow(main().window());
  SetFocus(main().list());
  ListView_SetItemState(main().list(), 0, LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  // The highlight is drawn while the list has the focus.
  pumpUntil([&] { return rowColour(0) == GetSysColor(COLOR_HIGHLIGHT); });
  EXPECT_EQ(rowColour(0), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(rowColour(1), RGB(198, 239, 206));

  test::BoxWatcher boxes;
  app.exports().copyRow();
  const std::string record = test::expectedRecord({"f0.bin", systemDigest("alpha", CALG_MD5),
                                                   systemDigest("alpha", CALG_SHA1), "5",
                                                   test::modifiedTextOf(paths[0]), paths[0]});
  EXPECT_EQ(test::clipboardText(), record);
  // The record's digests stand on lines of their own: the row copied is the row marked.
  expectShown({true, false}, matching(1));
  ListView_SetItemState(main().list(), 1, LVIS_SELECTED, LVIS_SELECTED);
  app.exports().copyMd5();
  EXPECT_EQ(test::clipboardText(), systemDigest("beta", CALG_MD5));
  expectShown({false, true}, matching(1));
}

}  // namespace
}  // namespace vorlix
