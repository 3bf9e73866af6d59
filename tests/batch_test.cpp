#include "engine/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "fakes/fake_batch_host.h"
#include "fakes/fake_file_system.h"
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
using Calls = std::vector<std::string>;

const char kTime[] = "2012-3-5 9:7:3";  // the fake's default modification time

// Every table runs three ways: each file hashed on the worker, each handed whole to one lane for
// all its digests, and each to a lane for each digest, which must not change a single report.
struct Way {
  const char* name;
  uint64_t onWorkerBelow, splitFrom;
  std::size_t openedAhead = kOpenedAhead;
};
constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
const Way kEveryWay[] = {{"on the worker", kNever, kNever},
                         {"on the worker, each file opened as it is read", kNever, kNever, 0},
                         {"in one lane", 0, kNever},
                         {"in a lane each", 0, 0}};
const Way kUsualWay = {"as the program does", kHashedOnTheWorkerBelow, kDigestsSplitFrom};

// What the host hears of one file, in the worker's order.
struct FileView {
  int row;
  int batch;  // batchProgress
  std::string path;
  std::string name;
  std::string content;         // its digests are of this
  std::string size = {};       // the Size text; the content's length when empty
  std::vector<int> bars = {};  // fileProgress after each piece
  int barBefore = 0;           // fileProgress as the file before it left it
  std::string time = kTime;
};

// The bar after the only piece of a file of this many bytes.
int percentOf(size_t bytes) {
  return static_cast<int>(3145728.0 / static_cast<double>(bytes) * 100.0);
}

std::string sizeOf(const FileView& f) {
  return f.size.empty() ? std::to_string(f.content.size()) : f.size;
}

std::string progress(const FileView& f, int bar, const char* step = "Md5") {
  return "progress " + std::to_string(f.batch) + " " + std::to_string(bar) + " " + step + " " +
         f.path;
}

// Its row made, and the MD5 step shown.
Calls listed(const FileView& f) {
  return {"listed " + std::to_string(f.row) + " " + f.name + " " + sizeOf(f) + " " + f.time + " " +
              f.path,
          progress(f, f.barBefore)};
}

// Listed and read to the end.
Calls read(const FileView& f) {
  Calls calls = listed(f);
  for (int bar : f.bars) calls.push_back(progress(f, bar));
  return calls;
}

// Read and told whole: MD5, the SHA-1 step, SHA-1 and SHA-256.
Calls done(const FileView& f) {
  const std::string row = std::to_string(f.row);
  Calls calls = read(f);
  calls.push_back("digest " + row + " Md5 " + test::md5Text(f.content));
  calls.push_back(progress(f, 0, "Sha1"));
  if (!f.content.empty()) calls.push_back(progress(f, 100, "Sha1"));
  calls.push_back("digest " + row + " Sha1 " + test::sha1Text(f.content));
  calls.push_back("digest " + row + " Sha256 " + test::sha256Text(f.content));
  return calls;
}

Calls join(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Calls kEnded = {"ended"};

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
  // The file being read, and those opened ahead of it.
  EXPECT_LE(files.mostOpenAtOnce, static_cast<int>(kOpenedAhead) + 1);
  // One open a file a batch (and one more at its turn for a file that would not open ahead), and
  // one read of each byte.
  for (const auto& [path, file] : files.paths) {
    EXPECT_LE(file.source.openedPaths.size(), (file.source.failOpen ? 2 : 1) * batches) << path;
    EXPECT_FALSE(file.source.isOpen) << path;
  }
  // Never a whole file in memory: no read asks for more than a piece.
  EXPECT_LE(files.largestRead(), kMd5PieceSize);
}

void run(FakeFileSystem& files, FakeBatchHost& host, const std::string& list, const Way& way) {
  BatchServices services{files, host, gbkLeadByte};
  services.hashedOnTheWorkerBelow = way.onWorkerBelow;
  services.digestsSplitFrom = way.splitFrom;
  services.openedAhead = way.openedAhead;
  fingerprintBatch(test::listOf(list), services);
}

Calls runBatch(FakeFileSystem& files, const std::string& list, const Way& way) {
  FakeBatchHost host;
  run(files, host, list, way);
  return host.calls;
}

TEST(Batch, EveryMemberCountsButOnlyFilesMakeRows) {
  std::string hundred;
  for (int i = 1; i <= 100; ++i) hundred += "C:\\f" + std::to_string(i) + "\r\n";
  struct Case {
    const char* what;
    std::vector<FileSetup> files;
    std::vector<std::string> folders;
    std::string list;
    Calls calls;
  };
  // One piece weighs 3145728 bytes, so a 3-byte file passes 100 by far; the bar clamps it.
  const int kThreeBytes = 104857600;
  const Case cases[] = {
      {"an empty member counts but makes no row",
       {{"C:\\d\\a.txt", "abc"}, {"C:\\d\\b.txt"}},
       {},
       "C:\\d\\a.txt\r\n\r\nC:\\d\\b.txt",
       join({done({0, 33, "C:\\d\\a.txt", "a.txt", "abc", {}, {kThreeBytes}}),
             done({1, 100, "C:\\d\\b.txt", "b.txt", "", {}, {}, 100}), kEnded})},
      {"a folder and a missing path are skipped among files",
       {{"C:\\dir\\inside.txt", "abc"}, {"C:\\a", "abc"}},  // a folder's contents are not looked at
       {"C:\\dir"},
       "C:\\dir\r\nC:\\gone\r\nC:\\a\r\n",
       join({done({0, 100, "C:\\a", "a", "abc", {}, {kThreeBytes}}), kEnded})},
      {"member 29 of 100 shows 28",
       {{"C:\\f29"}, {"C:\\f100"}},
       {},
       hundred,
       join({done({0, 28, "C:\\f29", "f29", ""}), done({1, 100, "C:\\f100", "f100", ""}), kEnded})},
  };
  for (const Way& way : kEveryWay) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + way.name);
      FakeFileSystem files;
      addFiles(files, c.files);
      for (const std::string& folder : c.folders) files.addFolder(folder);
      EXPECT_EQ(runBatch(files, c.list, way), c.calls);
      expectFairReads(files);
    }
  }
}

TEST(Batch, ListsWithoutFilesOnlyEnd) {
  FakeFileSystem files;
  files.addFolder("C:\\dir");
  for (const char* list :
       {"", "\r\n", "\r\n\r\n", "C:\\dir", "C:\\gone\r\n", "C:\\dir\r\nC:\\gone"})
    EXPECT_EQ(runBatch(files, list, kUsualWay), kEnded) << list;
  // Each member is tried, the empty ones too; none opens, so each is looked up by its name.
  EXPECT_EQ(files.opens, 7);
  EXPECT_EQ(files.entryReads, 7);
  EXPECT_EQ(files.openEntryReads, 0);
}

TEST(Batch, FileProgressCountsWholePieces) {
  struct Case {
    uint64_t length;
    std::vector<int> bars;
  };
  const Case cases[] = {
      {1, {100 * 3145728}},  // a short only piece weighs a whole one
      {3145728, {100}},      // exactly one piece ends at 100
      {4194304, {75, 150}},
      {9437185, {33, 66, 99, 133}},
  };
  for (const Way& way : kEveryWay) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.length) + ", " + way.name);
      FakeFileSystem files;
      const std::string content = FakeFileSource::pattern(c.length);
      files.add("C:\\z", content);
      EXPECT_EQ(runBatch(files, "C:\\z", way),
                join({done({0, 100, "C:\\z", "z", content, {}, c.bars}), kEnded}));
      expectFairReads(files);
      // Read once, each read asking for a whole piece or what is left.
      std::vector<size_t> asked;
      for (uint64_t left = c.length; left > 0; left -= std::min<uint64_t>(left, kMd5PieceSize))
        asked.push_back(static_cast<size_t>(std::min<uint64_t>(left, kMd5PieceSize)));
      EXPECT_EQ(files.paths.at("C:\\z").source.readsAsked, asked);
    }
  }
}

// The digests of a file come from the one read that moves its bar: another file's bytes or a
// piece read twice would show.
TEST(Batch, ManyFilesOfEverySizeGetTheirOwnDigestsInOrder) {
  // Small files in a row, which the small-file lane takes whole, between the others.
  const uint64_t lengths[] = {0,       1,           4096,   32767,   32768, 32769,   65536,
                              40000,   1048575,     100000, 5,       70000, 3145727, 3145728,
                              3145729, 2 * 3145728, 10,     9437185, 50000, 60000};
  FakeFileSystem files;
  std::string list;
  std::vector<std::string> contents;
  for (size_t i = 0; i < std::size(lengths); ++i) {
    const std::string path = "C:\\f" + std::to_string(i);
    std::string content = FakeFileSource::pattern(lengths[i] + i);
    content.resize(lengths[i]);
    files.add(path, content);
    contents.push_back(content);
    list += path + "\r\n";
  }
  FakeBatchHost host;
  run(files, host, list, kUsualWay);
  ASSERT_EQ(host.table.size(), std::size(lengths));
  for (size_t r = 0; r < host.table.size(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(host.table[r][static_cast<int>(ResultColumn::Md5)], test::md5Text(contents[r]));
    EXPECT_EQ(host.table[r][static_cast<int>(ResultColumn::Sha1)], test::sha1Text(contents[r]));
    EXPECT_EQ(host.table[r][static_cast<int>(ResultColumn::Sha256)], test::sha256Text(contents[r]));
  }
  // Each row is listed only after every digest of the row before it.
  int lastListed = -1;
  for (const std::string& call : host.calls) {
    if (call.rfind("listed ", 0) == 0) lastListed = std::stoi(call.substr(7));
    if (call.rfind("digest ", 0) == 0) {
      EXPECT_EQ(std::stoi(call.substr(7)), lastListed) << call;
    }
  }
  expectFairReads(files);
}

struct Cell {
  int row;
  ResultColumn column;
  std::string text;
};

// A file that cannot be read ends the batch after its failure.
TEST(Batch, FailuresAndWhatTheyLeave) {
  const FileView abc{0, 33, "C:\\a", "a", "abc", {}, {104857600}};
  const std::string nine = FakeFileSource::pattern(9437185);
  const FileView bad{1, 66, "C:\\bad", "bad", nine, {}, {33}, 100};
  struct Case {
    const char* what;
    std::vector<FileSetup> files;
    std::string list;
    Calls calls;
    size_t rows;
    std::vector<Cell> cells;
  };
  const Case cases[] = {
      {"an entry that cannot be read shows its placeholders, then the open fails",
       {{"C:\\v.txt", "abc", Fault::Vanished}},
       "C:\\v.txt\r\nC:\\later.txt\r\n",
       join({listed({0, 50, "C:\\v.txt", "v.txt", "", "-1", {}, 0, "100-1-1 0:0:0"}),
             {gbk(u8"failure 文件C:\\v.txt打开失败"), "ended"}}),
       1,
       {{0, ResultColumn::Md5, ""}}},
      // The open file is asked its length; the file's total stays the row's size.
      {"an open file whose entry cannot be read shows the placeholders and gets its digests",
       {{"C:\\n.txt", "abc", Fault::NoEntry}},
       "C:\\n.txt",
       join({done({0, 100, "C:\\n.txt", "n.txt", "abc", "-1", {-314572800}, 0, "100-1-1 0:0:0"}),
             kEnded}),
       1,
       {{0, ResultColumn::Md5, test::md5Text("abc")}}},
      {"an open failure ends the batch after the failure",
       {{"C:\\a", "abc"}, {"C:\\locked", "abc", Fault::Open}, {"C:\\c", "abc"}},
       "C:\\a\r\nC:\\locked\r\nC:\\c\r\n",
       join({done(abc),
             listed({1, 66, "C:\\locked", "locked", "abc", {}, {}, 100}),
             {gbk(u8"failure 文件C:\\locked打开失败"), "ended"}}),
       2,
       {{1, ResultColumn::Md5, ""}, {1, ResultColumn::Sha1, ""}}},
      {"a read failure mid-file leaves no partial digest",
       {{"C:\\a", "abc"}, {"C:\\bad", nine, Fault::SecondRead}, {"C:\\c", "abc"}},
       "C:\\a\r\nC:\\bad\r\nC:\\c",
       join({done(abc), read(bad), {gbk(u8"failure 文件C:\\bad读取失败"), "ended"}}),
       2,
       {{1, ResultColumn::Md5, ""}, {1, ResultColumn::Sha256, ""}}},
  };
  for (const Way& way : kEveryWay) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + way.name);
      FakeFileSystem files;
      addFiles(files, c.files);
      FakeBatchHost host;
      run(files, host, c.list, way);
      EXPECT_EQ(host.calls, c.calls);
      ASSERT_EQ(host.table.size(), c.rows);
      for (const Cell& cell : c.cells)
        EXPECT_EQ(host.table[cell.row][static_cast<int>(cell.column)], cell.text) << cell.row;
      expectFairReads(files);
    }
  }
}

// A file that is not the file of the length and times its row was made with, all through its
// read, gets no digest: the failure says it could not be read whole, and the batch ends there.
TEST(Batch, AFileThatChangesWhileItIsReadGetsNoDigest) {
  constexpr uint64_t kLength = 4194305;  // two reads
  const std::string content = FakeFileSource::pattern(kLength);
  const FileView file{0, 50, "C:\\f", "f", content, {}, {74, 149}};
  const std::string failure = gbk(u8"failure 文件C:\\f读取失败");
  struct Case {
    const char* what;
    std::function<void(FakeFile&)> fault;
    Calls calls;
  };
  const Case cases[] = {
      {"its entry tells another length than it has", [](FakeFile& f) { f.entrySize = 0; },
       join({listed({0, 50, "C:\\f", "f", "", "0"}), {failure, "ended"}})},
      {"neither its entry nor its length can be told",
       [](FakeFile& f) {
         f.entryReadable = false;
         f.source.failLength = true;
       },
       join({listed({0, 50, "C:\\f", "f", "", "-1", {}, 0, "100-1-1 0:0:0"}), {failure, "ended"}})},
      {"its times cannot be read at the end", [](FakeFile& f) { f.source.loseEntryAfterRead = 2; },
       join({read(file), {failure, "ended"}})},
      {"cut while it is read",
       [](FakeFile& f) {
         f.source.changeAfterRead = 1;
         f.source.changedLength = 100;
       },
       join({listed(file), {progress(file, 74), failure, "ended"}})},
      {"grown at the end of the read",
       [](FakeFile& f) {
         f.source.changeAfterRead = 2;
         f.source.changedLength = kLength + 1;
       },
       join({read(file), {failure, "ended"}})},
      {"rewritten in place while it is read", [](FakeFile& f) { f.source.rewriteAfterRead = 1; },
       join({read(file), {failure, "ended"}})},
  };
  for (const Way& way : kEveryWay) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + way.name);
      FakeFileSystem files;
      c.fault(files.add("C:\\f", content));
      files.add("C:\\later", "abc");
      FakeBatchHost host;
      run(files, host, "C:\\f\r\nC:\\later", way);
      EXPECT_EQ(host.calls, c.calls);
      ASSERT_EQ(host.table.size(), 1u) << "the batch ends at the file";
      for (const ResultColumn column :
           {ResultColumn::Md5, ResultColumn::Sha1, ResultColumn::Sha256})
        EXPECT_EQ(host.table[0][static_cast<int>(column)], "");
      expectFairReads(files);
    }
  }
}

// Files are opened ahead, and another program may delete, rename, replace or rewrite one after the
// drop and before its turn: the file is taken as its path names it at its turn, skipped or read as
// it is then, and the batch goes on to its end.
TEST(Batch, AFileThatChangesBeforeItsTurnIsTakenAsItIsThen) {
  const FilePath x = "C:\\d\\x";
  struct Case {
    const char* what;
    std::function<void(FakeFileSystem&)> change;
    std::vector<std::string> contents;  // of the rows after the first file's
  };
  const Case cases[] = {
      {"deleted", [&](FakeFileSystem& f) { f.remove(x); }, {"after"}},
      {"renamed", [&](FakeFileSystem& f) { f.rename(x, "C:\\d\\y"); }, {"after"}},
      {"turned into a folder",
       [&](FakeFileSystem& f) {
         f.remove(x);
         f.addFolder(x);
       },
       {"after"}},
      {"replaced", [&](FakeFileSystem& f) { f.add(x, "another x"); }, {"another x", "after"}},
      {"rewritten in place",
       [&](FakeFileSystem& f) { f.paths.at(x).source.rewrite("X at the drop"); },
       {"X at the drop", "after"}},
      {"cut in place",
       [&](FakeFileSystem& f) { f.paths.at(x).source.rewrite("x"); },
       {"x", "after"}},
  };
  for (const Way& way : kEveryWay) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + way.name);
      FakeFileSystem files;
      FakeFile& first = files.add("C:\\d\\first", "first");
      files.add(x, "x at the drop");
      files.add("C:\\d\\after", "after");
      // While the first file is read, once x is open ahead of it.
      first.afterReadNumber = 1;
      first.afterRead = [&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (way.openedAhead > 0 && !files.isOpen(x) &&
               std::chrono::steady_clock::now() < deadline)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        c.change(files);
      };
      FakeBatchHost host;
      run(files, host, "C:\\d\\first\r\nC:\\d\\x\r\nC:\\d\\after", way);
      EXPECT_EQ(host.calls.back(), "ended");
      for (const std::string& call : host.calls) EXPECT_NE(call.rfind("failure", 0), 0u) << call;
      EXPECT_EQ(host.table.size(), 1 + c.contents.size());
      for (std::size_t r = 0; r < c.contents.size() && r + 1 < host.table.size(); ++r) {
        const auto& row = host.table[r + 1];
        EXPECT_EQ(row[static_cast<int>(ResultColumn::Size)], std::to_string(c.contents[r].size()));
        EXPECT_EQ(row[static_cast<int>(ResultColumn::Md5)], test::md5Text(c.contents[r]));
      }
      EXPECT_EQ(files.openNow, 0);
    }
  }
}

// A checksum file dropped is read as any file, then the files it names follow it in its order,
// each with the digest the list gives: a file that is missing, a folder or unreadable still gets
// its row, and the batch goes on. The batch bar counts the list's entries meanwhile.
TEST(Batch, AChecksumFilesEntriesFollowIt) {
  const std::string a = "alpha", b = "beta", locked = "locked";
  const std::string list = test::sha256Text(a) + "  a.iso\n" +           // matches
                           std::string(64, 'f') + " *b.iso\n" +          // differs: the host judges
                           "this line is no entry\n" +                   //
                           test::md5Text("x") + "  sub/../gone.iso\n" +  // missing
                           test::sha1Text("x") + "  dir\n" +             // a folder
                           test::md5Text(locked) + "  locked.iso\n";     // cannot be opened
  for (const Way& way : kEveryWay) {
    SCOPED_TRACE(way.name);
    FakeFileSystem files;
    files.add("C:\\dl\\SHA256SUMS", list);
    files.add("C:\\dl\\a.iso", a);
    files.add("C:\\dl\\b.iso", b);
    files.addFolder("C:\\dl\\dir");
    files.add("C:\\dl\\locked.iso", locked).source.failOpen = true;
    const Calls calls = runBatch(files, "C:\\dl\\SHA256SUMS", way);
    const Calls expected = join(
        {done({0, 100, "C:\\dl\\SHA256SUMS", "SHA256SUMS", list, {}, {percentOf(list.size())}}),
         {"list 0 1 malformed"},
         done({1, 20, "C:\\dl\\a.iso", "a.iso", a, {}, {percentOf(a.size())}, 100}),
         {"listed digest 1 Sha256 " + test::sha256Text(a)},
         done({2, 40, "C:\\dl\\b.iso", "b.iso", b, {}, {percentOf(b.size())}, 100}),
         {"listed digest 2 Sha256 " + std::string(64, 'f')},
         {"listed 3 gone.iso   C:\\dl\\gone.iso", "progress 60 100 Md5 C:\\dl\\gone.iso",
          "unread 3 missing", "listed digest 3 Md5 " + test::md5Text("x")},
         {"listed 4 dir   C:\\dl\\dir", "progress 80 100 Md5 C:\\dl\\dir", "unread 4 missing",
          "listed digest 4 Sha1 " + test::sha1Text("x")},
         {"listed 5 locked.iso 6 2012-3-5 9:7:3 C:\\dl\\locked.iso",
          "progress 100 100 Md5 C:\\dl\\locked.iso", "unread 5 open failed",
          "listed digest 5 Md5 " + test::md5Text(locked)},
         kEnded});
    EXPECT_EQ(calls, expected);
    expectFairReads(files);
  }
}

// A list may come from anywhere: a line that names another machine, a device or a stream is never
// opened, and counts among the lines that are no entry.
TEST(Batch, AListsLinesNamingMachinesDevicesOrStreamsAreNeverOpened) {
  const std::string digest = test::md5Text("x");
  const std::vector<std::string> refused = {"\\\\host\\share\\f",
                                            "//host/share/f",
                                            "\\\\?\\UNC\\host\\share\\f",
                                            "\\\\.\\pipe\\x",
                                            "\\\\.\\NUL",
                                            "\\\\?\\GLOBALROOT\\Device\\Null",
                                            "C:a.iso",
                                            "a.iso:evil"};
  std::string list = digest + "  a.iso\n";
  for (const std::string& line : refused) list += digest + "  " + line + "\n";
  for (const Way& way : kEveryWay) {
    SCOPED_TRACE(way.name);
    FakeFileSystem files;
    files.add("C:\\dl\\MD5SUMS", list);
    files.add("C:\\dl\\a.iso", "x");
    // Were any of them opened, the fake would have a file there to tell.
    for (const char* path : {"\\\\host\\share\\f", "\\\\?\\UNC\\host\\share\\f", "\\\\.\\pipe\\x",
                             "\\\\.\\NUL", "C:\\dl\\a.iso:evil", "C:\\dl\\C:a.iso"})
      files.add(path, "x");
    FakeBatchHost host;
    run(files, host, "C:\\dl\\MD5SUMS", way);
    ASSERT_EQ(host.table.size(), 2u) << "the list's row and a.iso's";
    EXPECT_EQ(host.table[1][static_cast<int>(ResultColumn::Path)], "C:\\dl\\a.iso");
    const Calls& calls = host.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "list 0 " + std::to_string(refused.size()) + " malformed"),
              calls.end());
    for (const auto& [path, file] : files.paths) {
      if (path != "C:\\dl\\MD5SUMS" && path != "C:\\dl\\a.iso") {
        EXPECT_TRUE(file.source.openedPaths.empty()) << path;
      }
    }
    EXPECT_EQ(calls.back(), "ended");
  }
}

// A file that the list and the drop both hold is read once, at its first place, and judged
// there; the same file dropped twice, with no list, is read twice, as it always was.
TEST(Batch, AFileTheListAndTheDropBothHoldIsReadOnce) {
  const std::string list =
      test::md5Text("first") + "  first.txt\n" + test::md5Text("second") + "  second.txt\n";
  for (const Way& way : kEveryWay) {
    SCOPED_TRACE(way.name);
    FakeFileSystem files;
    files.add("C:\\d\\MD5SUMS", list);
    files.add("C:\\d\\First.TXT", "first");  // the list names it in another case
    files.add("C:\\d\\first.txt", "first");
    files.add("C:\\d\\second.txt", "second");
    files.add("C:\\d\\twice.txt", "twice");
    FakeBatchHost host;
    run(files, host,
        "C:\\d\\First.TXT\r\nC:\\d\\MD5SUMS\r\nC:\\d\\second.txt\r\nC:\\d\\twice.txt\r\n"
        "C:\\d\\twice.txt",
        way);
    std::vector<std::string> rows, judged;
    for (const std::string& call : host.calls) {
      if (call.rfind("listed ", 0) == 0 && call.rfind("listed digest", 0) != 0)
        rows.push_back(call.substr(0, call.find(' ', 7)));
      if (call.rfind("listed digest", 0) == 0) judged.push_back(call.substr(0, call.rfind(' ')));
    }
    // First.TXT (dropped), MD5SUMS, second.txt (from the list), twice.txt and twice.txt again.
    EXPECT_EQ(rows, (std::vector<std::string>{"listed 0", "listed 1", "listed 2", "listed 3",
                                              "listed 4"}));
    EXPECT_EQ(host.table[0][static_cast<int>(ResultColumn::Path)], "C:\\d\\First.TXT");
    EXPECT_EQ(host.table[2][static_cast<int>(ResultColumn::Path)], "C:\\d\\second.txt");
    EXPECT_EQ(host.table[3][static_cast<int>(ResultColumn::Path)], "C:\\d\\twice.txt");
    EXPECT_EQ(host.table[4][static_cast<int>(ResultColumn::Md5)], test::md5Text("twice"));
    EXPECT_EQ(judged, (std::vector<std::string>{"listed digest 0 Md5", "listed digest 2 Md5"}));
    EXPECT_EQ(files.paths.at("C:\\d\\second.txt").source.openedPaths.size(), 1u);
    EXPECT_EQ(files.paths.at("C:\\d\\twice.txt").source.openedPaths.size(), 2u);
    EXPECT_TRUE(files.paths.at("C:\\d\\first.txt").source.openedPaths.empty());
    EXPECT_EQ(files.openNow, 0);  // nothing opened ahead is left open
    expectFairReads(files, 2);
  }
}

TEST(Batch, WhatIsReadAsAChecksumList) {
  const std::string digest = test::sha256Text("iso");
  struct Case {
    const char* what;
    std::string name, content;
    std::vector<std::string> listedNames;  // the rows after the file's own
  };
  const Case cases[] = {
      {"a sidecar's bare digest names the file without its extension",
       "x.iso.sha256",
       digest + "\n",
       {"x.iso"}},
      {"a list of another kind, by its name", "files.md5", test::md5Text("a") + "  a\n", {"a"}},
      {"digest lines in a file of another name", "notes.txt", digest + "  x.iso\n", {}},
      {"a checksum name without an entry", "SHA256SUMS", "# nothing\n", {}},
      {"a list that names itself and another list, which are read as files",
       "SHA256SUMS.txt",
       digest + "  SHA256SUMS.txt\n" + digest + "  other.md5\n",
       {"other.md5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFileSystem files;
    files.add("C:\\d\\" + c.name, c.content);
    files.add("C:\\d\\x.iso", "iso");
    files.add("C:\\d\\a", "a");
    files.add("C:\\d\\other.md5", test::md5Text("a") + "  a\n");
    FakeBatchHost host;
    run(files, host, "C:\\d\\" + c.name, kUsualWay);
    std::vector<std::string> names;
    for (size_t r = 1; r < host.table.size(); ++r)
      names.push_back(host.table[r][static_cast<int>(ResultColumn::Name)]);
    EXPECT_EQ(names, c.listedNames);
  }
}

// A file that a list names and that changes while it is read gets no digests, and the batch
// goes on with the next.
TEST(Batch, AListedFileThatCannotBeReadWholeLetsTheBatchGoOn) {
  const std::string content = FakeFileSource::pattern(4194305);
  const std::string list =
      test::md5Text(content) + "  big.bin\n" + test::md5Text("after") + "  after.txt\n";
  for (const Way& way : kEveryWay) {
    SCOPED_TRACE(way.name);
    FakeFileSystem files;
    files.add("C:\\d\\MD5SUMS", list);
    files.add("C:\\d\\big.bin", content).source.rewriteAfterRead = 1;
    files.add("C:\\d\\after.txt", "after");
    const Calls calls = runBatch(files, "C:\\d\\MD5SUMS", way);
    const auto has = [&](const std::string& call) {
      return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    EXPECT_TRUE(has("unread 1 read failed"));
    EXPECT_TRUE(has("digest 2 Md5 " + test::md5Text("after")));
    for (const std::string& call : calls) EXPECT_NE(call.rfind("digest 1 ", 0), 0u) << call;
    EXPECT_EQ(calls.back(), "ended");
    expectFairReads(files);
  }
}

TEST(Batch, OneOpenAndOneReadOfEachByteServeEveryDigest) {
  FakeFileSystem files;
  FakeFile& file = files.add("C:\\f", FakeFileSource::pattern(4194305));
  runBatch(files, "C:\\f", kUsualWay);
  EXPECT_EQ(file.source.openedPaths.size(), 1u);
  EXPECT_EQ(file.source.closes, 1);
  EXPECT_EQ(file.source.readsAsked, (std::vector<size_t>{3145728, 1048577}));
  // The kind, the row and the total at the start; the length and stamps at the end; and once by
  // its name at its turn, since it was opened ahead.
  EXPECT_EQ(files.openEntryReads, 2);
  EXPECT_EQ(files.entryReads, 1);
}

TEST(Batch, NameFollowsTheCodePage) {
  // 0xE9 is a whole character in code page 1252 but a GBK lead byte that hides the backslash.
  const std::string path = "C:\\caf\xE9\\a.txt";
  FakeFileSystem files;
  files.add(path);
  FakeBatchHost host;
  fingerprintBatch(test::listOf(path, singleByteLeadByte),
                   BatchServices{files, host, singleByteLeadByte});
  fingerprintBatch(test::listOf(path), BatchServices{files, host, gbkLeadByte});
  expectFairReads(files, 2);
  ASSERT_EQ(host.table.size(), 2u);
  EXPECT_EQ(host.table[0][static_cast<int>(ResultColumn::Name)], "a.txt");
  EXPECT_EQ(host.table[1][static_cast<int>(ResultColumn::Name)], "caf\xE9\\a.txt");
  EXPECT_EQ(host.table[1][static_cast<int>(ResultColumn::Path)], path);
  EXPECT_EQ(host.exactPaths[1], FilePath(path));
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
