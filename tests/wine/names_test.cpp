// Every file a user drops is the file that gets hashed, whatever its name or length: names the
// code page lacks, paths past 260 characters, names of DOS devices, trailing dots and spaces.
// The files are made through the wide API by their exact names.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <wincrypt.h>  // CALG_*

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/win32/application.h"
#include "base/text.h"
#include "engine/batch.h"
#include "engine/win32/win32_file_system.h"
#include "export/win32/exports.h"
#include "fakes/fake_batch_host.h"
#include "harness.h"
#include "support/export_texts.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::ansiOf;
using test::gbk;
using test::pattern;
using test::systemDigest;

using Named = test::ExactFile;

class NamesTest : public test::ApplicationFixture {
 protected:
  std::wstring base() const { return test::wideOf(folder.path()); }
  // Cells of a row as another program reads them from the list in UTF-16.
  std::wstring shownText(int row, ResultColumn column) {
    wchar_t text[2048] = {};
    LVITEMW item{};
    item.iSubItem = static_cast<int>(column);
    item.pszText = text;
    item.cchTextMax = 2048;
    SendMessageW(main().list(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
  }
  test::TempFolder folder;
};

TEST_F(NamesTest, AnyNameAndAnyLengthGetsItsOwnRowInDropOrder) {
  const std::wstring b = base();
  std::vector<Named> files = test::awkwardNames(b);
  files.push_back({b + L"\\\x4E2D\x6587.txt", "chinese"});  // 中文.txt, which the code page holds
  for (size_t length : {259u, 260u, 261u, 300u, 1000u}) {
    files.push_back(
        {test::folderOfLength(b + L"\\deep" + std::to_wstring(length), length - 6) + L"\\f.bin",
         pattern(1000 + length, static_cast<unsigned>(length))});
    ASSERT_EQ(files.back().path.size(), length);
  }
  std::vector<std::wstring> drop;
  for (const Named& f : files) {
    ASSERT_TRUE(test::writeFileExactly(f.path, f.content)) << ansiOf(f.path);
    drop.push_back(f.path);
  }
  PostMessageA(main().window(), WM_DROPFILES, reinterpret_cast<WPARAM>(test::makeWideDrop(drop)),
               0);
  ASSERT_TRUE(test::pumpUntil(
      [&] { return app.batches().running() == 0 && main().table().rowCount() > 0; }, 30000));
  ASSERT_EQ(main().table().rowCount(), static_cast<int>(files.size()));
  for (size_t r = 0; r < files.size(); ++r) {
    const Named& f = files[r];
    const int row = static_cast<int>(r);
    SCOPED_TRACE(ansiOf(f.path));
    const std::wstring name = f.path.substr(f.path.find_last_of(L'\\') + 1);
    EXPECT_EQ(main().table().cellText(row, ResultColumn::Md5), systemDigest(f.content, CALG_MD5));
    EXPECT_EQ(main().table().cellText(row, ResultColumn::Sha1), systemDigest(f.content, CALG_SHA1));
    EXPECT_EQ(main().table().cellText(row, ResultColumn::Size), std::to_string(f.content.size()));
    // The cells are the ANSI text; the list shows the exact name and path.
    EXPECT_EQ(main().table().cellText(row, ResultColumn::Name), ansiOf(name));
    EXPECT_EQ(main().table().cellText(row, ResultColumn::Path), ansiOf(f.path));
    EXPECT_TRUE(shownText(row, ResultColumn::Name) == name);
    EXPECT_TRUE(shownText(row, ResultColumn::Path) == f.path.substr(0, 2047));
  }
  EXPECT_EQ(main().paneText(0), gbk(u8"检测完成"));
}

// A character the code page lacks is '?' in every text, never a character that looks like it:
// "x\u00b9.txt" is not "x1.txt", which is another file beside it, and "COM\u00b9.txt" is not the
// device COM1.
TEST_F(NamesTest, ACharacterTheCodePageLacksNeverBecomesALookAlike) {
  const std::wstring b = base();
  const Named files[] = {{b + L"\\x\u00b9.txt", "superscript"},
                         {b + L"\\x1.txt", "digit"},
                         {b + L"\\COM\u00b9.txt", "not a device"}};
  std::vector<std::wstring> drop;
  for (const Named& f : files) {
    ASSERT_TRUE(test::writeFileExactly(f.path, f.content));
    drop.push_back(f.path);
  }
  PostMessageA(main().window(), WM_DROPFILES, reinterpret_cast<WPARAM>(test::makeWideDrop(drop)),
               0);
  ASSERT_TRUE(test::pumpUntil(
      [&] { return app.batches().running() == 0 && main().table().rowCount() > 0; }));
  ASSERT_EQ(main().table().rowCount(), 3);
  const std::string folderText = ansiOf(b);
  const char* const names[] = {"x?.txt", "x1.txt", "COM?.txt"};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(main().table().cellText(r, ResultColumn::Name), names[r]);
    EXPECT_EQ(main().table().cellText(r, ResultColumn::Path), folderText + "\\" + names[r]);
    EXPECT_EQ(main().table().cellText(r, ResultColumn::Md5),
              systemDigest(files[r].content, CALG_MD5));
  }
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A name the code page lacks: '?' in the plain text of the clipboard and in the log, which stay
// in the code page; the exact name in the clipboard's Unicode text.
TEST_F(NamesTest, ANameTheCodePageLacksIsExactOnlyInTheUnicodeText) {
  const std::wstring path = base() + L"\\\xD83D\xDE00.txt";
  ASSERT_TRUE(test::writeFileExactly(path, "abc"));
  app.batches().start({{ansiOf(path), FilePath(path)}});
  ASSERT_TRUE(test::pumpUntil([&] { return app.batches().running() == 0; }));
  ASSERT_EQ(main().table().rowCount(), 1);
  ListView_SetItemState(main().list(), 0, LVIS_SELECTED, LVIS_SELECTED);
  const std::string name = ansiOf(L"\xD83D\xDE00.txt");
  EXPECT_NE(name.find('?'), std::string::npos);
  const std::string md5 = systemDigest("abc", CALG_MD5), sha1 = systemDigest("abc", CALG_SHA1);
  const std::string time = test::modifiedTextOf(path);
  const std::string record = test::expectedRecord({name, md5, sha1, "3", time, ansiOf(path)});

  test::BoxWatcher boxes;
  Exports exports(main().table(), main().window(), gbkLeadByte,
                  test::wideOf(folder.path()) + L"\\Vorlix.exe");
  exports.copyRow();
  EXPECT_EQ(test::clipboardText(), record);
  EXPECT_TRUE(test::unicodeClipboardText() ==
              L"\x6587\x4EF6\x540D\xFF1A\xD83D\xDE00.txt\r\nMD5\xFF1A" + test::wideOf(md5) +
                  L"\r\nSHA1\xFF1A" + test::wideOf(sha1) +
                  L"\r\n\x6587\x4EF6\x5927\x5C0F\xFF1A"
                  L"3\r\n"
                  L"\x4FEE\x6539\x65F6\x95F4\xFF1A" +
                  test::wideOf(time) + L"\r\n\x8DEF\x5F84\xFF1A" + path + L"\r\n");
  EXPECT_EQ(boxes.boxes().at(0).text, record) << "the box shows the plain text";

  exports.saveLog();
  const std::string saved = gbk(u8"已保存数据到: \r\n");
  ASSERT_EQ(boxes.boxes().size(), 2u);
  ASSERT_EQ(boxes.boxes()[1].text.rfind(saved, 0), 0u);
  EXPECT_EQ(readFile(boxes.boxes()[1].text.substr(saved.size())), record + "\r\n");
}

// Wine's drop hands over "a.txt" for both of these, so they go to the worker and the file system
// with their exact paths here.
TEST(ExactNames, TrailingDotsAndSpacesAreTheirOwnFiles) {
  test::TempFolder folder;
  const std::wstring b = test::wideOf(folder.path());
  const Named files[] = {{b + L"\\a.txt", "plain"},
                         {b + L"\\a.txt.", "with a dot"},
                         {b + L"\\a.txt ", "with a space"}};
  std::vector<BatchMember> members;
  for (const Named& f : files) {
    ASSERT_TRUE(test::writeFileExactly(f.path, f.content));
    members.push_back({ansiOf(f.path), FilePath(f.path)});
  }
  Win32FileSystem system;
  fakes::FakeBatchHost host;
  fingerprintBatch(members, {system, host});
  ASSERT_EQ(host.files.size(), 3u);
  for (size_t r = 0; r < 3; ++r) {
    EXPECT_EQ(upperAscii(host.files[r].digest(DigestKind::Md5)),
              systemDigest(files[r].content, CALG_MD5))
        << r;
    EXPECT_EQ(upperAscii(host.files[r].digest(DigestKind::Sha1)),
              systemDigest(files[r].content, CALG_SHA1))
        << r;
    EXPECT_EQ(host.files[r].listing.size, static_cast<int64_t>(files[r].content.size()));
  }
}

// A Unix-side name holding CR LF and then another file's path is one name: no row is ever made
// for that other file.
TEST_F(NamesTest, ANameWithALineBreakBringsInNoOtherFile) {
  const std::wstring b = base();
  const std::wstring other = b + L"\\other.txt";
  ASSERT_TRUE(test::writeFileExactly(other, "someone else's"));
  ASSERT_TRUE(test::writeFileExactly(b + L"\\first.txt", "first"));
  const std::string folderUnix = test::unixPath(b);
  if (folderUnix.empty()) GTEST_SKIP() << "not under Wine";
  const std::string odd = "x\r\n" + ansiOf(other);  // the Unix name: CR LF, then the path
  // A shell script makes it: CR and LF can be part of a Unix name, not of a Windows one.
  const std::wstring script = b + L"\\make.sh";
  ASSERT_TRUE(
      test::writeFileExactly(script, "cd '" + folderUnix + "' && printf odd > '" + odd + "'\n"));
  ASSERT_TRUE(test::startUnix("/bin/sh " + test::unixPath(script)));
  ASSERT_TRUE(test::pumpUntil([&] {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((b + L"\\x*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
  }));
  test::BoxWatcher boxes;
  const std::wstring oddPath = b + L"\\" + test::wideOf(odd);
  PostMessageA(main().window(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(test::makeWideDrop({b + L"\\first.txt", oddPath})), 0);
  ASSERT_TRUE(test::pumpUntil([&] { return app.batches().running() == 0; }));
  ASSERT_GE(main().table().rowCount(), 1);
  EXPECT_EQ(main().table().cellText(0, ResultColumn::Md5), systemDigest("first", CALG_MD5));
  for (int r = 0; r < main().table().rowCount(); ++r)
    EXPECT_NE(main().table().cellText(r, ResultColumn::Md5),
              systemDigest("someone else's", CALG_MD5));
  // Wine lists the name but cannot open it: its row keeps "获取中..." after its box.
  ASSERT_EQ(main().table().rowCount(), 2);
  EXPECT_EQ(main().table().cellText(1, ResultColumn::Path), ansiOf(oddPath));
  EXPECT_EQ(main().table().cellText(1, ResultColumn::Md5), gbk(u8"获取中..."));
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, gbk(u8"文件") + ansiOf(oddPath) + gbk(u8"打开失败"));
}

}  // namespace
}  // namespace vorlix
