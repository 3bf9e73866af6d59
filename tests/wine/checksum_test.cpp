// Checksum files in the real windows: a dropped SHA256SUMS checks the files it names, which turn
// green or red, and the status bar counts them; lists as PowerShell and sidecars write them; long
// folders and names outside the code page; and "保存校验文件", which sha256sum -c accepts.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <wincrypt.h>  // CALG_*

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/win32/application.h"
#include "app/win32/result_list.h"
#include "engine/blake2b.h"
#include "export/checksum_save.h"
#include "export/win32/checksum_save.h"
#include "export/win32/exports.h"
#include "harness.h"
#include "remote.h"
#include "support/digests.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;
using test::pumpUntil;

std::string lowerDigest(const std::string& bytes, unsigned algorithm) {
  std::string hex = test::systemDigest(bytes, algorithm);
  CharLowerA(hex.data());
  return hex;
}

// Names the code page lacks, and one with a space.
const std::wstring kNames[] = {L"\xD55C\xAD6D\xC5B4.txt", L"\xD83D\xDE00.bin", L"plain name.txt"};

class ChecksumTest : public test::ApplicationFixture {
 protected:
  std::wstring base() const { return test::wideOf(folder.path()); }
  void drop(const std::vector<std::wstring>& paths) {
    PostMessageA(main().window(), WM_DROPFILES, reinterpret_cast<WPARAM>(test::makeWideDrop(paths)),
                 0);
    ASSERT_TRUE(
        pumpUntil([&] { return main().table().rowCount() > 0 && app.batches().running() == 0; }));
  }
  // The status bar's count comes a moment after the batch's end.
  void expectCount(const std::string& count) {
    EXPECT_TRUE(pumpUntil([&] { return main().paneText(1) == count; })) << main().paneText(1);
  }
  std::string cell(int row, ResultColumn column) { return main().table().cellText(row, column); }
  // A pixel of the row's Size cell past its text, as drawn.
  COLORREF rowColour(int row) {
    RECT place{};
    ListView_GetSubItemRect(main().list(), row, 3, LVIR_BOUNDS, &place);
    UpdateWindow(main().list());
    HDC dc = GetDC(main().list());
    const COLORREF c = GetPixel(dc, place.right - 6, (place.top + place.bottom) / 2);
    ReleaseDC(main().list(), dc);
    return c;
  }
  // Files of kNames, the second in a folder "sub", dropped from the folder.
  void dropNamedFiles(const std::wstring& in) {
    ASSERT_TRUE(test::makeFolderExactly(in + L"\\sub"));
    std::vector<std::wstring> files;
    for (unsigned i = 0; i < 3; ++i) {
      files.push_back(in + (i == 1 ? L"\\sub\\" : L"\\") + kNames[i]);
      ASSERT_TRUE(test::writeFileExactly(files.back(), test::pattern(5000 + i, 7 * i)));
    }
    drop(files);
  }
  // sha256sum -c over the list in its folder, natively: its exit code and what it printed, by
  // files beside the test's folder. Empty when not under Wine.
  std::string sha256sumOf(const std::wstring& listFolder, const std::string& listName) {
    const std::string unixFolder = test::unixPath(listFolder);
    if (unixFolder.empty()) return {};
    const std::wstring b = base();
    const std::string out = test::unixPath(b) + "/checked";
    if (!test::writeFileExactly(b + L"\\check.sh", "cd '" + unixFolder +
                                                       "' && LC_ALL=C sha256sum -c --strict " +
                                                       listName + " > '" + out +
                                                       ".out' 2>&1; echo $? > '" + out + "'\n"))
      return "<no script>";
    if (!test::startUnix("/bin/sh " + test::unixPath(b + L"\\check.sh"))) return "<no shell>";
    const std::string checked = folder.path() + "\\checked";
    const std::string code = test::lineWrittenTo(checked);
    if (code.empty()) return "<sha256sum did not end>";
    const std::string result = code + test::readFile(checked + ".out");
    DeleteFileA(checked.c_str());
    return result;
  }
  test::TempFolder folder;
};

constexpr COLORREF kGreen = RGB(198, 239, 206), kRed = RGB(255, 199, 206),
                   kGrey = RGB(230, 230, 230);

std::string utf8Of(const std::wstring& text) {
  std::string utf8(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0,
                                                           nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), static_cast<int>(utf8.size()),
                      nullptr, nullptr);
  utf8.pop_back();
  return utf8;
}

TEST_F(ChecksumTest, ADroppedListChecksTheFilesItNames) {
  const std::wstring b = base();
  ASSERT_TRUE(test::writeFileExactly(b + L"\\good.iso", "good"));
  ASSERT_TRUE(test::writeFileExactly(b + L"\\bad.iso", "bad"));
  ASSERT_TRUE(test::writeFileExactly(b + L"\\locked.iso", "locked"));
  const std::string list = lowerDigest("good", CALG_SHA_256) + "  good.iso\n" +
                           lowerDigest("not bad", CALG_SHA_256) + " *bad.iso\n" +
                           "not a line of a checksum list\n" + lowerDigest("gone", CALG_SHA_256) +
                           "  gone.iso\n" + lowerDigest("locked", CALG_SHA_256) + "  locked.iso\n";
  ASSERT_TRUE(test::writeFileExactly(b + L"\\SHA256SUMS", list));
  // Another program holds one file open without sharing.
  HANDLE held = CreateFileW((b + L"\\locked.iso").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  test::BoxWatcher boxes;
  drop({b + L"\\SHA256SUMS"});
  CloseHandle(held);

  ASSERT_EQ(main().table().rowCount(), 5);
  const char* const names[] = {"SHA256SUMS", "good.iso", "bad.iso", "gone.iso", "locked.iso"};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(cell(r, ResultColumn::Name), names[r]);
    EXPECT_EQ(cell(r, ResultColumn::Path), folder.path() + "\\" + names[r]);
  }
  EXPECT_EQ(cell(1, ResultColumn::Sha256), test::systemDigest("good", CALG_SHA_256));
  EXPECT_EQ(cell(2, ResultColumn::Sha256), test::systemDigest("bad", CALG_SHA_256));
  // The missing file: its name and path alone; the locked one: why, and the batch went on.
  EXPECT_EQ(cell(3, ResultColumn::Md5), gbk(u8"找不到文件"));
  for (const ResultColumn empty :
       {ResultColumn::Sha1, ResultColumn::Size, ResultColumn::Modified, ResultColumn::Sha256})
    EXPECT_EQ(cell(3, empty), "");
  EXPECT_EQ(cell(4, ResultColumn::Md5), gbk(u8"打开失败"));
  EXPECT_EQ(cell(4, ResultColumn::Size), "6");
  EXPECT_TRUE(boxes.boxes().empty()) << "a listed file's failure ends no batch";
  EXPECT_EQ(main().paneText(0), gbk(u8"检测完成"));

  const Verdict verdicts[] = {Verdict::None, Verdict::Matches, Verdict::Differs, Verdict::Missing,
                              Verdict::Unreadable};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(main().rows().verdict(r), verdicts[r]) << r;
  EXPECT_EQ(rowColour(0), RGB(255, 255, 255));
  EXPECT_EQ(rowColour(1), kGreen);
  EXPECT_EQ(rowColour(2), kRed);
  EXPECT_EQ(rowColour(3), kGrey) << "a file that is not there has not failed";
  EXPECT_EQ(rowColour(4), kRed);
  expectCount(gbk(u8"校验：1 个相符，1 个不符，1 个无法读取，1 个未找到，1 行无法识别"));
}

// With the list, the folder's files dropped too: each is read once, and judged where it stands.
TEST_F(ChecksumTest, TheListWithTheFilesItNamesReadsEachOnce) {
  const std::wstring b = base();
  ASSERT_TRUE(test::writeFileExactly(b + L"\\a.txt", "a"));
  ASSERT_TRUE(test::writeFileExactly(b + L"\\b.txt", "b"));
  ASSERT_TRUE(test::writeFileExactly(
      b + L"\\MD5SUMS",
      lowerDigest("a", CALG_MD5) + "  a.txt\n" + lowerDigest("b", CALG_MD5) + "  b.txt\n"));
  drop({b + L"\\a.txt", b + L"\\MD5SUMS", b + L"\\b.txt"});
  ASSERT_EQ(main().table().rowCount(), 3);
  EXPECT_EQ(cell(0, ResultColumn::Name), "a.txt");
  EXPECT_EQ(cell(1, ResultColumn::Name), "MD5SUMS");
  EXPECT_EQ(cell(2, ResultColumn::Name), "b.txt");
  EXPECT_EQ(main().rows().verdict(0), Verdict::Matches);
  EXPECT_EQ(main().rows().verdict(2), Verdict::Matches);
  expectCount(gbk(u8"校验：2 个相符"));
}

// As PowerShell writes one (Get-FileHash ... | Out-File): UTF-16 LE with a byte-order mark and
// CR LF; and a sidecar that holds one bare digest, about the file named like it.
TEST_F(ChecksumTest, ListsAsOtherToolsWriteThem) {
  const std::wstring b = base();
  ASSERT_TRUE(test::writeFileExactly(b + L"\\\x4E2D\x6587.txt", "chinese"));  // 中文.txt
  ASSERT_TRUE(test::writeFileExactly(b + L"\\x.iso", "iso"));
  std::wstring utf16 =
      L"\xFEFF" + test::wideOf(test::systemDigest("chinese", CALG_MD5)) + L" *\x4E2D\x6587.txt\r\n";
  ASSERT_TRUE(test::writeFileExactly(
      b + L"\\files.md5",
      std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * sizeof(wchar_t))));
  ASSERT_TRUE(test::writeFileExactly(b + L"\\x.iso.sha256",
                                     test::systemDigest("iso", CALG_SHA_256) + "\r\n"));
  drop({b + L"\\files.md5", b + L"\\x.iso.sha256"});
  ASSERT_EQ(main().table().rowCount(), 4);
  EXPECT_EQ(cell(1, ResultColumn::Name), test::ansiOf(L"\x4E2D\x6587.txt"));
  EXPECT_EQ(cell(3, ResultColumn::Name), "x.iso");
  EXPECT_EQ(main().rows().verdict(1), Verdict::Matches);
  EXPECT_EQ(main().rows().verdict(3), Verdict::Matches);
}

// Node's clear-signed SHASUMS256.txt with one download of three: green for it, grey for the two
// not downloaded, and a count that reads as the good download it is.
TEST_F(ChecksumTest, AClearSignedListWithOneDownloadOfThree) {
  const std::wstring b = base();
  ASSERT_TRUE(test::writeFileExactly(b + L"\\node-v20.tar.gz", "node"));
  ASSERT_TRUE(test::writeFileExactly(b + L"\\SHASUMS256.txt", test::clearSignedShasums()));
  drop({b + L"\\SHASUMS256.txt"});
  ASSERT_EQ(main().table().rowCount(), 4);
  const Verdict verdicts[] = {Verdict::None, Verdict::Matches, Verdict::Missing, Verdict::Missing};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(main().rows().verdict(r), verdicts[r]) << r;
  EXPECT_EQ(rowColour(1), kGreen);
  EXPECT_EQ(rowColour(2), kGrey);
  EXPECT_EQ(rowColour(3), kGrey);
  expectCount(gbk(u8"校验：1 个相符，2 个未找到"));
}

// Arch's b2sums.txt, FreeBSD's CHECKSUM.SHA512-… in BSD form and a gpg --print-md sidecar: each
// file is read for the kind its list gives, and judged by it.
TEST_F(ChecksumTest, ListsOfTheOtherDigests) {
  const std::wstring b = base();
  for (const char* name : {"a.txt", "b.txt", "c.img", "d.tar.gz"})
    ASSERT_TRUE(test::writeFileExactly(b + L"\\" + test::wideOf(name), name));
  ASSERT_TRUE(test::writeFileExactly(
      b + L"\\b2sums.txt", test::digestText<Blake2b>(std::string("a.txt")) + "  a.txt\n" +
                               test::digestText<Blake2b>(std::string("not b")) + "  b.txt\n"));
  const std::wstring freeBsd = b + L"\\CHECKSUM.SHA512-FreeBSD-14.0-RELEASE-amd64";
  ASSERT_TRUE(test::writeFileExactly(
      freeBsd, "SHA512 (c.img) = " + lowerDigest("c.img", CALG_SHA_512) + "\n"));
  // gpg --print-md SHA512: groups of 8 digits, wrapped under the first.
  const std::string d = test::systemDigest("d.tar.gz", CALG_SHA_512);
  std::string gpg = "d.tar.gz:";
  for (std::size_t at = 0; at < d.size(); at += 8)
    gpg += (at == 48 ? "\n         " : " ") + d.substr(at, 8);
  ASSERT_TRUE(test::writeFileExactly(b + L"\\d.tar.gz.sha512", gpg + "\n"));
  drop({b + L"\\b2sums.txt", freeBsd, b + L"\\d.tar.gz.sha512"});
  ASSERT_EQ(main().table().rowCount(), 7);
  const Verdict verdicts[] = {Verdict::None,    Verdict::Matches, Verdict::Differs, Verdict::None,
                              Verdict::Matches, Verdict::None,    Verdict::Matches};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(main().rows().verdict(r), verdicts[r]) << r;
  EXPECT_EQ(cell(4, ResultColumn::Sha512), test::systemDigest("c.img", CALG_SHA_512));
  EXPECT_EQ(cell(6, ResultColumn::Sha512), d);
  expectCount(gbk(u8"校验：3 个相符，1 个不符"));
}

// A file that can only be a list, with no line that is an entry: its row is red and pane 1 says
// so, with the lines it could not read.
TEST_F(ChecksumTest, AListWithNoReadableLineIsRedAndSaysSo) {
  const std::wstring b = base();
  ASSERT_TRUE(test::writeFileExactly(b + L"\\SHA256SUMS", "not a line of a list\nnor this\n"));
  drop({b + L"\\SHA256SUMS"});
  ASSERT_EQ(main().table().rowCount(), 1);
  EXPECT_EQ(main().rows().verdict(0), Verdict::EmptyList);
  EXPECT_EQ(rowColour(0), kRed);
  expectCount(gbk(u8"校验：没有可识别的校验行，2 行无法识别"));
}

// A list in a folder past 260 characters names files the code page lacks.
TEST_F(ChecksumTest, ListsInLongFoldersNameFilesOfAnyName) {
  const std::wstring deep = test::folderOfLength(base() + L"\\deep", 300);
  std::string list;
  for (unsigned i = 0; i < 3; ++i) {
    const std::string content = test::pattern(1000 + i, i);
    ASSERT_TRUE(test::writeFileExactly(deep + L"\\" + kNames[i], content));
    list += lowerDigest(content, CALG_SHA_256) + "  " + utf8Of(kNames[i]) + "\n";
  }
  ASSERT_TRUE(test::writeFileExactly(deep + L"\\SHA256SUMS", list));
  drop({deep + L"\\SHA256SUMS"});
  ASSERT_EQ(main().table().rowCount(), 4);
  for (int r = 1; r < 4; ++r) {
    EXPECT_EQ(main().rows().verdict(r), Verdict::Matches) << r;
    EXPECT_EQ(cell(r, ResultColumn::Path), test::ansiOf(deep + L"\\" + kNames[r - 1]));
  }
  expectCount(gbk(u8"校验：3 个相符"));
}

// "保存校验文件" writes the complete rows' list where the user chooses, and sha256sum -c accepts
// it there: files in folders below it, names the code page lacks, a name with spaces.
TEST_F(ChecksumTest, TheSavedListPassesSha256sum) {
  const std::wstring b = base();
  dropNamedFiles(b);
  ASSERT_EQ(main().table().rowCount(), 3);

  // The file's name typed over the one the dialog proposes; the type as it proposes it.
  const std::wstring saved = b + L"\\all.sha256";
  std::atomic<bool> typed{false};
  std::thread user([&] {
    HWND dialog = test::findWindowOf(GetCurrentProcessId(), "#32770");
    if (!dialog) return;
    // The file name box of the Explorer-style dialog, a combo box holding an edit, once it
    // holds the name the dialog proposes.
    HWND name = nullptr;
    if (!test::waitFor([&] {
          name = GetDlgItem(dialog, 0x47c);
          if (HWND edit = FindWindowExW(name, nullptr, L"Edit", nullptr)) name = edit;
          return name && IsWindowVisible(name) && GetWindowTextLengthW(name) > 0;
        })) {
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(saved.c_str()));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    typed = true;
  });
  test::BoxWatcher boxes;
  app.exports().saveChecksumFile();
  user.join();
  ASSERT_TRUE(typed);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, gbk(u8"已保存校验文件到: \r\n") + test::ansiOf(saved));

  // In the list's order: by name, byte by byte.
  if (test::unixPath(b).empty()) GTEST_SKIP() << "not under Wine";
  EXPECT_EQ(sha256sumOf(b, "all.sha256"), "0\n" + utf8Of(kNames[2]) + ": OK\n" + "sub/" +
                                              utf8Of(kNames[1]) + ": OK\n" + utf8Of(kNames[0]) +
                                              ": OK\n");
}

// The same in a folder longer than MAX_PATH, where the save dialog cannot start (Wine's faults
// on such a folder): the path it would give is written by its exact wide path.
TEST_F(ChecksumTest, TheSavedListPassesSha256sumInALongFolder) {
  const std::wstring deep = test::folderOfLength(base() + L"\\deep", 300);
  dropNamedFiles(deep);
  ASSERT_EQ(main().table().rowCount(), 3);

  struct Chosen : ChecksumDialog {
    std::u16string path, startedIn;
    std::optional<Choice> ask(const std::u16string& folder,
                              const std::u16string (&)[kShownKindCount]) override {
      startedIn = folder;
      return Choice{path, DigestKind::Sha256, false};
    }
  } dialog;
  const std::wstring saved = deep + L"\\SHA256SUMS";
  dialog.path.assign(saved.begin(), saved.end());
  struct Told : Notifier {
    std::string text;
    void inform(const std::string& said, const std::string&) override { text = said; }
  } told;
  Win32ChecksumWriter writer;
  saveChecksumFile(main().table(), dialog, writer, told);
  EXPECT_EQ(dialog.startedIn, std::u16string(deep.begin(), deep.end()));
  EXPECT_EQ(told.text, gbk(u8"已保存校验文件到: \r\n") + test::ansiOf(saved));

  if (test::unixPath(deep).empty()) GTEST_SKIP() << "not under Wine";
  EXPECT_EQ(sha256sumOf(deep, "SHA256SUMS"), "0\n" + utf8Of(kNames[2]) + ": OK\n" + "sub/" +
                                                 utf8Of(kNames[1]) + ": OK\n" + utf8Of(kNames[0]) +
                                                 ": OK\n");
}

}  // namespace
}  // namespace vorlix
