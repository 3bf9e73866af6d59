#include "engine/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/builtin_provider.h"
#include "fakes/fake_batch_host.h"
#include "fakes/fake_file_system.h"
#include "fakes/recording_provider.h"
#include "support/digests.h"
#include "support/gbk.h"
#include "support/members.h"

namespace vorlix {
namespace {

using test::gbk;

using fakes::FakeBatchHost;
using fakes::FakeFile;
using fakes::FakeFileSource;
using fakes::FakeFileSystem;
using fakes::RecordingProvider;
using Calls = std::vector<std::string>;

const char kEmptyMd5[] = "D41D8CD98F00B204E9800998ECF8427E";
const char kEmptySha1[] = "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709";
const char kAbcMd5[] = "900150983CD24FB0D6963F7D28E17F72";
const char kAbcSha1[] = "A9993E364706816ABA3E25717850C26C9CD0D89D";
const char kTime[] = "2012-3-5 9:7:3";  // the fake's default modification time

// What the host sees of one file, in the worker's order.
struct FileView {
  int row;
  int batch;  // batchProgress
  std::string path;
  std::string name;
  std::string size;
  std::vector<int> md5Bars;  // fileProgress after each MD5 piece
  std::string md5;
  std::vector<int> sha1Bars;  // fileProgress as the SHA-1 pass sets it
  std::string sha1;
  std::string time = kTime;
};

// From batchProgress up to the MD5 step texts: the row as it is made.
Calls rowMade(const FileView& f) {
  const std::string row = std::to_string(f.row);
  return {"setBar Batch " + std::to_string(f.batch), "appendRow -> " + row,
          "setCell " + row + " Name " + f.name,      "setCell " + row + gbk(u8" Md5 获取中..."),
          "setCell " + row + " Size " + f.size,      "setCell " + row + " Modified " + f.time,
          "setCell " + row + " Path " + f.path,      gbk(u8"setStep 正在检测MD5：") + f.path,
          gbk(u8"setStatus 正在检测MD5：") + f.path};
}

Calls md5Bars(const FileView& f) {
  Calls calls;
  for (int bar : f.md5Bars) calls.push_back("setBar File " + std::to_string(bar));
  return calls;
}

// A file taken all the way to its Sha1 cell.
Calls fileDone(const FileView& f) {
  const std::string row = std::to_string(f.row);
  Calls calls = rowMade(f);
  for (const std::string& call : md5Bars(f)) calls.push_back(call);
  calls.push_back("setBar File 0");
  calls.push_back("setCell " + row + " Md5 " + f.md5);
  calls.push_back(gbk(u8"setStep 正在检测SHA1：") + f.path);
  calls.push_back(gbk(u8"setStatus 正在检测SHA1：") + f.path);
  for (int bar : f.sha1Bars) calls.push_back("setPosition fileBar " + std::to_string(bar));
  calls.push_back("setCell " + row + " Sha1 " + f.sha1);
  return calls;
}

Calls join(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Calls kBatchEnd = {"closeProgress", gbk(u8"setStatus 检测完成")};

enum class Fault {
  None,
  Open,        // the file cannot be opened
  SecondRead,  // the second read gives nothing
  Vanished,    // gone since it was listed: no entry to read, no file to open
  NoEntry,     // it opens, but its entry cannot be read
};

// A file of the fake file system, and the fault it is given.
struct FileSetup {
  std::string path;
  std::string content = {};
  Fault fault = Fault::None;
};

void addFiles(FakeFileSystem& files, const std::vector<FileSetup>& setups) {
  for (const FileSetup& setup : setups) {
    FakeFile& file = files.add(setup.path, setup.content);
    file.entryReadable = setup.fault != Fault::Vanished && setup.fault != Fault::NoEntry;
    file.source.failOpen = setup.fault == Fault::Open || setup.fault == Fault::Vanished;
    file.source.failRead = setup.fault == Fault::SecondRead ? 2 : 0;
  }
}

// What every batch keeps to, whatever it meets.
void expectFairReads(const FakeFileSystem& files, size_t batches = 1) {
  EXPECT_EQ(files.openedWhileOpen, 0);
  // One open a file a batch: both passes read the same open file.
  for (const auto& [path, file] : files.paths)
    EXPECT_LE(file.source.openedPaths.size(), batches) << path;
  // Never a whole file in memory: no read asks for more than the SHA-1 piece.
  EXPECT_LE(files.largestRead(), 4194304u);
}

class BatchTest : public ::testing::Test {
 protected:
  void run(const std::string& list, IsLeadByte isLead = gbkLeadByte) {
    fingerprintBatch(test::listOf(list, isLead), BatchServices{files, provider, host, isLead});
  }
  void TearDown() override { expectFairReads(files); }

  FakeFileSystem files;
  BuiltinProvider provider;
  FakeBatchHost host;
};

TEST_F(BatchTest, EveryMemberCountsButOnlyFilesMakeRows) {
  std::string hundred;
  for (int i = 1; i <= 100; ++i) hundred += "C:\\f" + std::to_string(i) + "\r\n";
  struct Case {
    const char* what;
    std::vector<FileSetup> files;
    std::vector<std::string> folders;
    std::string list;
    Calls calls;
  };
  const Case cases[] = {
      // One piece weighs 3145728 bytes, so a 3-byte file passes 100 by far; the bar clamps it.
      {"an empty member counts but makes no row",
       {{"C:\\d\\a.txt", "abc"}, {"C:\\d\\b.txt"}},
       {},
       "C:\\d\\a.txt\r\n\r\nC:\\d\\b.txt",
       join({fileDone({0, 33, "C:\\d\\a.txt", "a.txt", "3", {104857600}, kAbcMd5, {100}, kAbcSha1}),
             fileDone({1, 100, "C:\\d\\b.txt", "b.txt", "0", {}, kEmptyMd5, {}, kEmptySha1}),
             kBatchEnd})},
      {"a folder and a missing path are skipped among files",
       {{"C:\\dir\\inside.txt", "abc"}, {"C:\\a", "abc"}},  // a folder's contents are not looked at
       {"C:\\dir"},
       "C:\\dir\r\nC:\\gone\r\nC:\\a\r\n",
       join({fileDone({0, 100, "C:\\a", "a", "3", {104857600}, kAbcMd5, {100}, kAbcSha1}),
             kBatchEnd})},
      {"member 29 of 100 shows 28",
       {{"C:\\f29"}, {"C:\\f100"}},
       {},
       hundred,
       join({fileDone({0, 28, "C:\\f29", "f29", "0", {}, kEmptyMd5, {}, kEmptySha1}),
             fileDone({1, 100, "C:\\f100", "f100", "0", {}, kEmptyMd5, {}, kEmptySha1}),
             kBatchEnd})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFileSystem some;
    addFiles(some, c.files);
    for (const std::string& folder : c.folders) some.addFolder(folder);
    FakeBatchHost seen;
    fingerprintBatch(test::listOf(c.list), BatchServices{some, provider, seen, gbkLeadByte});
    EXPECT_EQ(seen.calls, c.calls);
    expectFairReads(some);
  }
}

TEST_F(BatchTest, ListsWithoutFilesOnlyEndTheBatch) {
  files.addFolder("C:\\dir");
  for (const char* list :
       {"", "\r\n", "\r\n\r\n", "C:\\dir", "C:\\gone\r\n", "C:\\dir\r\nC:\\gone"}) {
    host.calls.clear();
    run(list);
    EXPECT_EQ(host.calls, kBatchEnd) << list;
  }
  EXPECT_TRUE(host.table.empty());
  // Each member is tried, the empty ones too; none opens, so each is looked up by its name.
  EXPECT_EQ(files.opens, 7);
  EXPECT_EQ(files.entryReads, 7);
  EXPECT_EQ(files.openEntryReads, 0);
}

struct PieceCase {
  uint64_t length;
  int64_t entrySize;  // the size the directory entry reports; -2: the real length
  std::vector<int> md5Bars;
  std::vector<int> sha1Bars;
  const char* md5;
  const char* sha1;
};

TEST_F(BatchTest, FileProgressCountsWholePieces) {
  const PieceCase cases[] = {
      // Exactly one piece ends at 100.
      {3145728,
       -2,
       {100},
       {100},
       "D1DD210D6B1312CB342B56D02BD5E651",
       "1E5F8DEF40BB0CB0F7156B9C2BAB9EFB49CFB699"},
      // A short last piece still weighs a whole one.
      {4194304,
       -2,
       {75, 150},
       {100},
       "B5CFA9D6C8FEBD618F91AC2843D50A1C",
       "2BCCBD2F38F15C13EB7D5A89FD9D85F595E23BC3"},
      {9437185,
       -2,
       {33, 66, 99, 133},
       {44, 88, 100},
       "9F5BA80E79008DA065640B11126835F4",
       "48CFB10F99802C964829DF315DA08660D689CDFE"},
  };
  for (const PieceCase& c : cases) {
    FakeBatchHost one;
    FakeFileSystem some;
    some.add("C:\\z", std::string(c.length, '\0')).entrySize = c.entrySize;
    fingerprintBatch(test::listOf("C:\\z"), BatchServices{some, provider, one, gbkLeadByte});
    expectFairReads(some);
    const std::string size = std::to_string(c.entrySize == -2 ? c.length : c.entrySize);
    EXPECT_EQ(one.calls,
              join({fileDone({0, 100, "C:\\z", "z", size, c.md5Bars, c.md5, c.sha1Bars, c.sha1}),
                    kBatchEnd}))
        << c.length;
  }
}

// Costs a real MD5 pass over 5 GiB. The fake writes no data, so the worker's piece buffer keeps
// the zeros it was made with; the SHA-1 pass only counts its bytes.
TEST_F(BatchTest, FileOver4GiBIsHashedWhole) {
  const uint64_t length = 5368709120;  // 1707 pieces, the last one short
  files.addUnfilled("C:\\big.bin", length);
  RecordingProvider counting;
  counting.passData = false;
  fingerprintBatch(test::listOf("C:\\big.bin"), BatchServices{files, counting, host, gbkLeadByte});
  EXPECT_EQ(counting.bytesHashed, length);
  ASSERT_EQ(host.table.size(), 1u);
  EXPECT_EQ(host.table[0][static_cast<int>(ResultColumn::Size)], "5368709120");
  EXPECT_EQ(host.table[0][static_cast<int>(ResultColumn::Md5)], "EC4BCC8776EA04479B786E063A9ACE45");

  std::vector<int> bars;
  for (const std::string& call : host.calls) {
    if (call.rfind("setBar File ", 0) == 0) bars.push_back(std::stoi(call.substr(12)));
  }
  ASSERT_EQ(bars.size(), 1708u);  // a position per piece, then 0
  EXPECT_EQ(bars[0], 0);          // 3145728 of 5368709120 is 0.06 percent
  EXPECT_EQ(bars[999], 58);       // piece 1000
  EXPECT_EQ(bars[1705], 99);      // piece 1706
  EXPECT_EQ(bars[1706], 100);     // the short last piece: 100.02
  EXPECT_EQ(bars[1707], 0);
  EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end() - 1));  // no 32-bit wrap of pieces
  EXPECT_EQ(host.calls.back(), gbk(u8"setStatus 检测完成"));
}

struct Cell {
  int row;
  ResultColumn column;
  std::string text;
};

// A file that cannot be read stops the batch after its box; a provider that fails only costs the
// file its Sha1 cell.
TEST_F(BatchTest, FailuresAndWhatTheyLeave) {
  const FileView abc{0, 33, "C:\\a", "a", "3", {104857600}, kAbcMd5, {100}, kAbcSha1};
  const FileView bad{1, 66, "C:\\bad", "bad", "9437185", {33}, "", {}, ""};
  const std::string inWork = gbk(u8"获取中...");
  struct Case {
    const char* what;
    std::vector<FileSetup> files;
    std::string list;
    std::map<std::string, int> providerFails;
    Calls calls;
    size_t rows;
    std::vector<Cell> cells;
  };
  const Case cases[] = {
      {"an entry that cannot be read shows its placeholders, then the open fails",
       {{"C:\\v.txt", "abc", Fault::Vanished}},
       "C:\\v.txt\r\nC:\\later.txt\r\n",
       {},
       join({rowMade({0, 50, "C:\\v.txt", "v.txt", "-1", {}, "", {}, "", "100-1-1 0:0:0"}),
             {gbk(u8"showWorkerMessage 文件C:\\v.txt打开失败")}}),
       1,
       {{0, ResultColumn::Md5, inWork}}},
      // The MD5 pass asks the open file its length; the file's total stays the row's size.
      {"an open file whose entry cannot be read shows the placeholders and gets its digests",
       {{"C:\\n.txt", "abc", Fault::NoEntry}},
       "C:\\n.txt",
       {},
       join({fileDone({0,
                       100,
                       "C:\\n.txt",
                       "n.txt",
                       "-1",
                       {-314572800},
                       kAbcMd5,
                       {100},
                       kAbcSha1,
                       "100-1-1 0:0:0"}),
             kBatchEnd}),
       1,
       {{0, ResultColumn::Md5, kAbcMd5}}},
      // No closeProgress and no "检测完成": the window keeps its last texts.
      {"an open failure ends the batch after the box",
       {{"C:\\a", "abc"}, {"C:\\locked", "abc", Fault::Open}, {"C:\\c", "abc"}},
       "C:\\a\r\nC:\\locked\r\nC:\\c\r\n",
       {},
       join({fileDone(abc),
             rowMade({1, 66, "C:\\locked", "locked", "3", {}, "", {}, ""}),
             {gbk(u8"showWorkerMessage 文件C:\\locked打开失败")}}),
       2,
       {{1, ResultColumn::Md5, inWork}, {1, ResultColumn::Sha1, ""}}},
      {"a read failure mid-file leaves no partial digest",
       {{"C:\\a", "abc"},
        {"C:\\bad", std::string(9437185, '\0'), Fault::SecondRead},
        {"C:\\c", "abc"}},
       "C:\\a\r\nC:\\bad\r\nC:\\c",
       {},
       join({fileDone(abc),
             rowMade(bad),
             md5Bars(bad),
             {gbk(u8"showWorkerMessage 文件C:\\bad读取失败")}}),
       2,
       {{1, ResultColumn::Md5, inWork}, {1, ResultColumn::Sha1, ""}}},
      {"a provider failure leaves the Sha1 cell empty and the batch goes on",
       {{"C:\\a", "abc"}, {"C:\\b"}},
       "C:\\a\r\nC:\\b",
       {{RecordingProvider::kCreate, 1}},
       join({fileDone({0, 50, "C:\\a", "a", "3", {104857600}, kAbcMd5, {}, ""}),
             fileDone({1, 100, "C:\\b", "b", "0", {}, kEmptyMd5, {}, kEmptySha1}), kBatchEnd}),
       2,
       {{0, ResultColumn::Sha1, ""}, {1, ResultColumn::Sha1, kEmptySha1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFileSystem some;
    addFiles(some, c.files);
    RecordingProvider failing;
    failing.failAt = c.providerFails;
    FakeBatchHost seen;
    fingerprintBatch(test::listOf(c.list), BatchServices{some, failing, seen, gbkLeadByte});
    EXPECT_EQ(seen.calls, c.calls);
    ASSERT_EQ(seen.table.size(), c.rows);
    for (const Cell& cell : c.cells)
      EXPECT_EQ(seen.table[cell.row][static_cast<int>(cell.column)], cell.text) << cell.row;
    EXPECT_EQ(failing.contextsLive, 0);
    EXPECT_EQ(failing.hashesLive, 0);
    expectFairReads(some);
  }
}

// A file that is not the file of the length its row shows, all through a pass, gets no digest
// from that pass: the box says it could not be read whole, and the batch ends there.
TEST_F(BatchTest, AFileThatChangesWhileItIsReadGetsNoDigest) {
  constexpr uint64_t kLength = 4194305;  // MD5: reads 1 and 2; SHA-1: reads 3 and 4
  const std::string content = FakeFileSource::pattern(kLength);
  const std::string md5 = upperAscii(test::md5Text(content));
  const FileView file{0, 50, "C:\\f", "f", "4194305", {74, 149}, md5, {99, 100}, ""};
  const Calls md5Done = [&] {
    Calls calls = rowMade(file);
    for (const std::string& call : md5Bars(file)) calls.push_back(call);
    calls.push_back("setBar File 0");
    calls.push_back("setCell 0 Md5 " + md5);
    calls.push_back(gbk(u8"setStep 正在检测SHA1：C:\\f"));
    calls.push_back(gbk(u8"setStatus 正在检测SHA1：C:\\f"));
    return calls;
  }();
  const std::string box = gbk(u8"showWorkerMessage 文件C:\\f读取失败");
  struct Case {
    const char* what;
    std::function<void(FakeFile&)> fault;
    Calls calls;
  };
  const Case cases[] = {
      {"its entry tells another length than it has", [](FakeFile& f) { f.entrySize = 0; },
       join({rowMade({0, 50, "C:\\f", "f", "0", {}, "", {}, ""}), {box}})},
      {"its length cannot be told at the end", [](FakeFile& f) { f.source.failLength = true; },
       join({rowMade(file), md5Bars(file), {box}})},
      {"cut during the MD5 pass",
       [](FakeFile& f) {
         f.source.changeAfterRead = 1;
         f.source.changedLength = 100;
       },
       join({rowMade(file), {"setBar File 74", box}})},
      {"grown at the end of the MD5 pass",
       [](FakeFile& f) {
         f.source.changeAfterRead = 2;
         f.source.changedLength = kLength + 1;
       },
       join({rowMade(file), md5Bars(file), {box}})},
      {"cut during the SHA-1 pass",
       [](FakeFile& f) {
         f.source.changeAfterRead = 3;
         f.source.changedLength = 10;
       },
       join({md5Done, {"setPosition fileBar 99", box}})},
      {"grown at the end of the SHA-1 pass",
       [](FakeFile& f) {
         f.source.changeAfterRead = 4;
         f.source.changedLength = kLength + 7;
       },
       join({md5Done, {"setPosition fileBar 99", "setPosition fileBar 100", box}})},
      {"it cannot be read again for the SHA-1 pass",
       [](FakeFile& f) { f.source.failRewind = true; }, join({md5Done, {box}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFileSystem some;
    c.fault(some.add("C:\\f", content));
    some.add("C:\\later", "abc");
    FakeBatchHost seen;
    fingerprintBatch(test::listOf("C:\\f\r\nC:\\later"),
                     BatchServices{some, provider, seen, gbkLeadByte});
    EXPECT_EQ(seen.calls, c.calls);
    ASSERT_EQ(seen.table.size(), 1u) << "the batch ends at the file";
    EXPECT_EQ(seen.table[0][static_cast<int>(ResultColumn::Sha1)], "");
    EXPECT_FALSE(some.paths.at("C:\\f").source.isOpen);
    expectFairReads(some);
  }
}

TEST_F(BatchTest, BothPassesReadOneOpenFileAskingOnlyForWhatIsLeft) {
  FakeFile& file = files.add("C:\\f", FakeFileSource::pattern(4194305));
  run("C:\\f");
  EXPECT_EQ(file.source.openedPaths.size(), 1u);
  EXPECT_EQ(file.source.rewinds, 1);
  EXPECT_EQ(file.source.closes, 1);
  // MD5: a whole piece, then the rest; SHA-1: the same.
  EXPECT_EQ(file.source.readsAsked, (std::vector<size_t>{3145728, 1048577, 4194304, 1}));
  EXPECT_EQ(files.openEntryReads, 1) << "one reading serves the kind, the row and the total";
  EXPECT_EQ(files.entryReads, 0) << "a file that opens is not looked up by its name";
}

TEST_F(BatchTest, NameFollowsTheCodePage) {
  // 0xE9 is a whole character in code page 1252 but a GBK lead byte that hides the backslash.
  const std::string path = "C:\\caf\xE9\\a.txt";
  files.add(path);
  run(path, singleByteLeadByte);
  run(path, gbkLeadByte);
  expectFairReads(files, 2);
  files.paths.clear();
  ASSERT_EQ(host.table.size(), 2u);
  EXPECT_EQ(host.table[0][static_cast<int>(ResultColumn::Name)], "a.txt");
  EXPECT_EQ(host.table[1][static_cast<int>(ResultColumn::Name)], "caf\xE9\\a.txt");
  EXPECT_EQ(host.table[1][static_cast<int>(ResultColumn::Path)], path);
}

TEST(CellText, SizeAndModified) {
  EXPECT_EQ(sizeText(0), "0");
  EXPECT_EQ(sizeText(-1), "-1");
  EXPECT_EQ(sizeText(5368709120), "5368709120");
  EXPECT_EQ(sizeText(std::numeric_limits<int64_t>::max()), "9223372036854775807");
  EXPECT_EQ(modifiedText({2012, 3, 5, 9, 7, 3}), "2012-3-5 9:7:3");
  EXPECT_EQ(modifiedText({2024, 12, 31, 23, 59, 59}), "2024-12-31 23:59:59");
  EXPECT_EQ(modifiedText({100, 1, 1, 0, 0, 0}), "100-1-1 0:0:0");
  EXPECT_EQ(modifiedText({2000, 10, 20, 10, 0, 30}), "2000-10-20 10:0:30");
}

}  // namespace
}  // namespace vorlix
