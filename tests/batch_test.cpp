#include "engine/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/blake2b.h"
#include "engine/volumes.h"
#include "fakes/fake_batch_host.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_volume_system.h"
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
using fakes::FakeVolumeSystem;
using Calls = std::vector<std::string>;

const char kTime[] = "2012-3-5 9:7:3";  // the fake's default modification time

// Files read at once in the tests, whatever the machine.
constexpr std::size_t kTestFilesAtOnce = 4;

// Every table runs three ways: each file hashed on the worker, each handed whole to one lane for
// all its digests, and each to a lane for each digest, which must not change a single report.
struct Way {
  const char* name;
  uint64_t onWorkerBelow, splitFrom;
  std::size_t openedAhead = kOpenedAhead;
  std::size_t filesAtOnce = kTestFilesAtOnce;
  uint64_t readByTheWalkBelow = 0;
};
constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
const Way kEveryWay[] = {
    {"on the reader", kNever, kNever},
    {"on the reader, each file opened as it is read", kNever, kNever, 0},
    {"in one lane", 0, kNever},
    {"in a lane each", 0, 0},
    {"by the walk itself", kNever, kNever, kOpenedAhead, kTestFilesAtOnce, kNever}};
const Way kUsualWay = {"as the program does", kHashedOnTheWorkerBelow, kDigestsSplitFrom,
                       kOpenedAhead,          kTestFilesAtOnce,        kReadByTheWalkBelow};

// What the host hears of one file, in the worker's order.
struct FileView {
  int number;
  std::size_t member, members;  // its place in the batch, or in its list
  std::string path;
  std::string content;  // its digests are of this
  int pieces = 0;       // read in the end
  int64_t size = -2;    // its row's size; the content's length when -2
  std::string time = kTime;
};

int64_t sizeOf(const FileView& f) {
  return f.size == -2 ? static_cast<int64_t>(f.content.size()) : f.size;
}

std::string progress(const FileView& f, int pieces, bool hashed = false) {
  return "progress " + std::to_string(f.member) + "/" + std::to_string(f.members) + " " +
         std::to_string(pieces) + " of " + std::to_string(sizeOf(f)) + (hashed ? " hashed " : " ") +
         f.path;
}

// Its row made, and its step shown, the bar where the last file left it.
Calls listed(const FileView& f) {
  return {"listed " + std::to_string(f.number) + " " + f.path + " " + std::to_string(sizeOf(f)) +
              " " + f.time,
          progress(f, 0)};
}

// Listed and read to the end.
Calls read(const FileView& f) {
  Calls calls = listed(f);
  for (int piece = 1; piece <= f.pieces; ++piece) calls.push_back(progress(f, piece));
  return calls;
}

std::string digestsOf(const std::string& content) {
  return " Md5 " + test::md5Text(content) + " Sha1 " + test::sha1Text(content) + " Sha256 " +
         test::sha256Text(content) + " Sha512 " + test::sha512Text(content);
}

// Read and told whole: its digests (and what follows them on the line), then the SHA-1 step.
Calls done(const FileView& f, const std::string& told = "\x01") {
  Calls calls = read(f);
  calls.push_back("read " + std::to_string(f.number) +
                  (told == "\x01" ? digestsOf(f.content) : told));
  calls.push_back(progress(f, f.pieces, true));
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
  // The files being read, and those opened ahead of them.
  EXPECT_LE(files.mostOpenAtOnce, static_cast<int>(kOpenedAhead + kTestFilesAtOnce));
  // One open a file a batch (and one more at its turn for a file that would not open ahead), and
  // one read of each byte.
  for (const auto& [path, file] : files.paths) {
    EXPECT_LE(file.source.openedPaths.size(), (file.source.failOpen ? 2 : 1) * batches) << path;
    EXPECT_FALSE(file.source.isOpen) << path;
  }
  // Never a whole file in memory: no read asks for more than a piece.
  EXPECT_LE(files.largestRead(), kPieceSize);
}

void run(FakeFileSystem& files, FakeBatchHost& host, const std::string& list, const Way& way,
         VolumeSystem* volumes = nullptr, std::size_t bytesInFlight = kBytesInFlight) {
  BatchServices services{files, host};
  services.volumes = volumes;
  services.bytesInFlight = bytesInFlight;
  services.hashedOnTheWorkerBelow = way.onWorkerBelow;
  services.digestsSplitFrom = way.splitFrom;
  services.openedAhead = way.openedAhead;
  services.filesAtOnce = way.filesAtOnce;
  services.readByTheWalkBelow = way.readByTheWalkBelow;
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
  const Case cases[] = {
      {"an empty member counts but makes no row",
       {{"C:\\d\\a.txt", "abc"}, {"C:\\d\\b.txt"}},
       {},
       "C:\\d\\a.txt\r\n\r\nC:\\d\\b.txt",
       join({done({0, 1, 3, "C:\\d\\a.txt", "abc", 1}), done({1, 3, 3, "C:\\d\\b.txt", ""}),
             kEnded})},
      {"a folder and a missing path are skipped among files",
       {{"C:\\dir\\inside.txt", "abc"}, {"C:\\a", "abc"}},  // a folder's contents are not looked at
       {"C:\\dir"},
       "C:\\dir\r\nC:\\gone\r\nC:\\a\r\n",
       join({done({0, 3, 3, "C:\\a", "abc", 1}), kEnded})},
      {"member 29 of 100",
       {{"C:\\f29"}, {"C:\\f100"}},
       {},
       hundred,
       join({done({0, 29, 100, "C:\\f29", ""}), done({1, 100, 100, "C:\\f100", ""}), kEnded})},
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

TEST(Batch, AFileIsReadInWholePiecesAndEachIsTold) {
  struct Case {
    uint64_t length;
    int pieces;
  };
  const Case cases[] = {{1, 1}, {3145728, 1}, {4194304, 2}, {9437185, 4}};
  for (const Way& way : kEveryWay) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.length) + ", " + way.name);
      FakeFileSystem files;
      const std::string content = FakeFileSource::pattern(c.length);
      files.add("C:\\z", content);
      EXPECT_EQ(runBatch(files, "C:\\z", way),
                join({done({0, 1, 1, "C:\\z", content, c.pieces}), kEnded}));
      expectFairReads(files);
      // Read once, each read asking for a whole piece or what is left.
      std::vector<size_t> asked;
      for (uint64_t left = c.length; left > 0; left -= std::min<uint64_t>(left, kPieceSize))
        asked.push_back(static_cast<size_t>(std::min<uint64_t>(left, kPieceSize)));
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
  ASSERT_EQ(host.files.size(), std::size(lengths));
  for (size_t r = 0; r < host.files.size(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(host.files[r].digest(DigestKind::Md5), test::md5Text(contents[r]));
    EXPECT_EQ(host.files[r].digest(DigestKind::Sha1), test::sha1Text(contents[r]));
    EXPECT_EQ(host.files[r].digest(DigestKind::Sha256), test::sha256Text(contents[r]));
  }
  // Each file is listed only after the one before it was told whole.
  int lastListed = -1;
  for (const std::string& call : host.calls) {
    if (call.rfind("listed ", 0) == 0) lastListed = std::stoi(call.substr(7));
    if (call.rfind("read ", 0) == 0) {
      EXPECT_EQ(std::stoi(call.substr(5)), lastListed) << call;
    }
  }
  expectFairReads(files);
}

// A file that cannot be read ends the batch after its failure.
TEST(Batch, FailuresAndWhatTheyLeave) {
  const FileView abc{0, 1, 3, "C:\\a", "abc", 1};
  const std::string nine = FakeFileSource::pattern(9437185);
  const FileView bad{1, 2, 3, "C:\\bad", nine, 1};
  struct Case {
    const char* what;
    std::vector<FileSetup> files;
    std::string list;
    Calls calls;
    size_t rows;
  };
  const Case cases[] = {
      {"an entry that cannot be read has the placeholders, then the open fails",
       {{"C:\\v.txt", "abc", Fault::Vanished}},
       "C:\\v.txt\r\nC:\\later.txt\r\n",
       join({listed({0, 1, 2, "C:\\v.txt", "", 0, -1, "100-1-1 0:0:0"}),
             {gbk(u8"failure 文件C:\\v.txt打开失败"), "ended"}}),
       1},
      // The open file is asked its length; the file's total stays the row's size.
      {"an open file whose entry cannot be read has the placeholders and gets its digests",
       {{"C:\\n.txt", "abc", Fault::NoEntry}},
       "C:\\n.txt",
       join({done({0, 1, 1, "C:\\n.txt", "abc", 1, -1, "100-1-1 0:0:0"}), kEnded}),
       1},
      {"an open failure ends the batch after the failure",
       {{"C:\\a", "abc"}, {"C:\\locked", "abc", Fault::Open}, {"C:\\c", "abc"}},
       "C:\\a\r\nC:\\locked\r\nC:\\c\r\n",
       join({done(abc),
             listed({1, 2, 3, "C:\\locked", "abc"}),
             {gbk(u8"failure 文件C:\\locked打开失败"), "ended"}}),
       2},
      {"a read failure mid-file leaves no partial digest",
       {{"C:\\a", "abc"}, {"C:\\bad", nine, Fault::SecondRead}, {"C:\\c", "abc"}},
       "C:\\a\r\nC:\\bad\r\nC:\\c",
       join({done(abc), read(bad), {gbk(u8"failure 文件C:\\bad读取失败"), "ended"}}),
       2},
  };
  for (const Way& way : kEveryWay) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + way.name);
      FakeFileSystem files;
      addFiles(files, c.files);
      FakeBatchHost host;
      run(files, host, c.list, way);
      EXPECT_EQ(host.calls, c.calls);
      EXPECT_EQ(host.files.size(), c.rows);
      expectFairReads(files);
    }
  }
}

// A file that is not the file of the length and times its row was made with, all through its
// read, gets no digest: the failure says it could not be read whole, and the batch ends there.
TEST(Batch, AFileThatChangesWhileItIsReadGetsNoDigest) {
  constexpr uint64_t kLength = 4194305;  // two reads
  const std::string content = FakeFileSource::pattern(kLength);
  const FileView file{0, 1, 2, "C:\\f", content, 2};
  const std::string failure = gbk(u8"failure 文件C:\\f读取失败");
  struct Case {
    const char* what;
    std::function<void(FakeFile&)> fault;
    Calls calls;
  };
  const Case cases[] = {
      {"its entry tells another length than it has", [](FakeFile& f) { f.entrySize = 0; },
       join({listed({0, 1, 2, "C:\\f", "", 0, 0}), {failure, "ended"}})},
      {"neither its entry nor its length can be told",
       [](FakeFile& f) {
         f.entryReadable = false;
         f.source.failLength = true;
       },
       join({listed({0, 1, 2, "C:\\f", "", 0, -1, "100-1-1 0:0:0"}), {failure, "ended"}})},
      {"its times cannot be read at the end", [](FakeFile& f) { f.source.loseEntryAfterRead = 2; },
       join({read(file), {failure, "ended"}})},
      {"cut while it is read",
       [](FakeFile& f) {
         f.source.changeAfterRead = 1;
         f.source.changedLength = 100;
       },
       join({listed(file), {progress(file, 1), failure, "ended"}})},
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
      ASSERT_EQ(host.files.size(), 1u) << "the batch ends at the file";
      EXPECT_TRUE(host.files[0].digests.empty());
      expectFairReads(files);
    }
  }
}

// Waits, with a generous deadline, until ready(): a file's read held back until others are done.
template <class Ready>
void holdUntil(Ready ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!ready() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Files read at once finish in any order; the host hears of them in list order all the same,
// exactly as it would of one file at a time, and a file that cannot be read ends the batch
// there, with nothing of a later file after it.
TEST(Batch, FilesReadAtOnceAreToldInListOrderWhateverOrderTheyFinishIn) {
  const std::string big = FakeFileSource::pattern(2000000), small = "small", tiny = "t";
  const FileView first{0, 1, 3, "C:\\first", big, 1}, second{1, 2, 3, "C:\\second", small, 1},
      third{2, 3, 3, "C:\\third", tiny, 1};
  const std::vector<std::string> paths = {first.path, second.path, third.path};
  struct Case {
    const char* what;
    Fault secondFault;
    Calls calls;
  };
  const Case cases[] = {
      {"all read", Fault::None, join({done(first), done(second), done(third), kEnded})},
      {"the second cannot be opened", Fault::Open,
       join({done(first), listed(second), {gbk(u8"failure 文件C:\\second打开失败"), "ended"}})},
      {"the second's read fails", Fault::SecondRead,
       join({done(first), listed(second), {gbk(u8"failure 文件C:\\second读取失败"), "ended"}})},
  };
  for (const Way& way : kEveryWay) {
    if (way.readByTheWalkBelow != 0) continue;  // the walk reads one file after another
    for (const Case& c : cases) {
      std::vector<int> order = {0, 1, 2};  // in which the files finish
      do {
        SCOPED_TRACE(std::string(c.what) + ", finishing " + std::to_string(order[0]) +
                     std::to_string(order[1]) + std::to_string(order[2]) + ", " + way.name);
        FakeFileSystem files;
        addFiles(files,
                 {{first.path, big}, {second.path, small, c.secondFault}, {third.path, tiny}});
        if (c.secondFault == Fault::SecondRead) files.paths.at(second.path).source.failRead = 1;
        for (std::size_t place = 0; place < order.size(); ++place) {
          FakeFile& file = files.paths.at(paths[order[place]]);
          file.afterReadNumber = 1;
          // After a failure the third is never read: no file waits for it then.
          const bool waitForThird = c.secondFault == Fault::None;
          file.afterRead = [&files, &paths, &order, place, waitForThird] {
            for (std::size_t before = 0; before < place; ++before) {
              if (order[before] == 2 && !waitForThird) continue;
              const FilePath& path = paths[order[before]];
              holdUntil([&] { return files.closed(path) || files.paths.at(path).source.failOpen; });
            }
          };
        }
        FakeBatchHost host;
        run(files, host, "C:\\first\r\nC:\\second\r\nC:\\third", way);
        EXPECT_EQ(host.calls, c.calls);
        expectFairReads(files);
      } while (std::next_permutation(order.begin(), order.end()));
    }
  }
}

// However far a large file keeps the rows behind it, the files read beside it hold no more than
// the bound of pieces in memory: here room for two large files' pieces, and small files between.
TEST(Batch, TheBytesOfPiecesInFlightKeepToTheBound) {
  constexpr std::size_t kRing = kPiecesInMemory * (kPieceSize + 4096);
  FakeFileSystem files;
  std::string list;
  std::vector<std::string> contents;
  for (int i = 0; i < 12; ++i) {
    const std::string path = "C:\\f" + std::to_string(i);
    std::string content = FakeFileSource::pattern(i % 3 == 0 ? 100 + i : 2 * kPieceSize + i);
    files.add(path, content);
    contents.push_back(std::move(content));
    list += path + "\r\n";
  }
  FakeBatchHost host;
  run(files, host, list, kUsualWay, nullptr, 2 * kRing + (2u << 20));
  ASSERT_EQ(host.files.size(), contents.size());
  for (std::size_t r = 0; r < contents.size(); ++r)
    EXPECT_EQ(host.files[r].digest(DigestKind::Sha256), test::sha256Text(contents[r])) << r;
  // Two large files and a small one at most.
  EXPECT_LE(files.mostReadAtOnce, 3);
  expectFairReads(files);
}

// Files on a volume whose device seeks, or on a share that cannot tell, are read one at a time
// there; a local volume that cannot be asked counts as solid-state, and its files are read at
// once.
TEST(Batch, AVolumeThatSeeksIsReadOneFileAtATime) {
  struct Case {
    const char* what;
    std::string folder;
    std::u16string device;  // its root, as the device is asked
    SeekPenalty answer;
    bool oneAtATime;
  };
  const Case cases[] = {
      {"a spinning disk", "D:\\films\\", u"D:\\", SeekPenalty::Incurs, true},
      {"a share that cannot tell", "\\\\server\\share\\", u"", SeekPenalty::Unknown, true},
      {"a solid-state disk", "F:\\iso\\", u"F:\\", SeekPenalty::None, false},
      {"a local disk that cannot tell", "E:\\iso\\", u"E:\\", SeekPenalty::Unknown, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeVolumeSystem volumes;
    volumes.devices = {{c.device, c.answer}};
    FakeFileSystem files;
    std::string list;
    for (int i = 0; i < 4; ++i) {
      const std::string path = c.folder + "f" + std::to_string(i);
      FakeFile& file = files.add(path, FakeFileSource::pattern(2 * kPieceSize));
      // Where files may be read at once, each waits until another is read beside it.
      if (!c.oneAtATime) {
        file.afterReadNumber = 1;
        file.afterRead = [&files] { holdUntil([&] { return files.mostReading() >= 2; }); };
      }
      list += path + "\r\n";
    }
    FakeBatchHost host;
    run(files, host, list, kUsualWay, &volumes);
    EXPECT_EQ(host.files.size(), 4u);
    if (c.oneAtATime)
      EXPECT_EQ(files.mostReadAtOnce, 1);
    else
      EXPECT_GE(files.mostReadAtOnce, 2);
    // Each volume's device is asked once for the batch.
    for (const auto& [device, questions] : volumes.deviceQuestions) EXPECT_EQ(questions, 1);
    expectFairReads(files);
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
  for (Way way : kEveryWay) {
    // One file at a time: x's turn comes once the first file is read.
    way.filesAtOnce = 1;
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
      EXPECT_EQ(host.files.size(), 1 + c.contents.size());
      for (std::size_t r = 0; r < c.contents.size() && r + 1 < host.files.size(); ++r) {
        const auto& file = host.files[r + 1];
        EXPECT_EQ(file.listing.size, static_cast<int64_t>(c.contents[r].size()));
        EXPECT_EQ(file.digest(DigestKind::Md5), test::md5Text(c.contents[r]));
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
  const auto notFound = [](int number, std::size_t entry, const std::string& path) {
    return Calls{"listed " + std::to_string(number) + " " + path + " not found",
                 "progress " + std::to_string(entry) + "/5 0 of -1 " + path};
  };
  for (const Way& way : kEveryWay) {
    SCOPED_TRACE(way.name);
    FakeFileSystem files;
    files.add("C:\\dl\\SHA256SUMS", list);
    files.add("C:\\dl\\a.iso", a);
    files.add("C:\\dl\\b.iso", b);
    files.addFolder("C:\\dl\\dir");
    files.add("C:\\dl\\locked.iso", locked).source.failOpen = true;
    const Calls calls = runBatch(files, "C:\\dl\\SHA256SUMS", way);
    const Calls expected =
        join({done({0, 1, 1, "C:\\dl\\SHA256SUMS", list, 1}, digestsOf(list) + " malformed 1"),
              done({1, 1, 5, "C:\\dl\\a.iso", a, 1},
                   digestsOf(a) + " listed Sha256 " + test::sha256Text(a)),
              done({2, 2, 5, "C:\\dl\\b.iso", b, 1},
                   digestsOf(b) + " listed Sha256 " + std::string(64, 'f')),
              notFound(3, 3, "C:\\dl\\gone.iso"),
              {"read 3 missing listed Md5 " + test::md5Text("x")},
              notFound(4, 4, "C:\\dl\\dir"),
              {"read 4 missing listed Sha1 " + test::sha1Text("x")},
              listed({5, 5, 5, "C:\\dl\\locked.iso", locked}),
              {"read 5 open failed listed Md5 " + test::md5Text(locked)},
              kEnded});
    EXPECT_EQ(calls, expected);
    expectFairReads(files);
  }
}

// A list that can only be one by its name and places no file says so on its row; a file whose
// name merely mentions checksums is an ordinary file.
TEST(Batch, AListWithNoEntrySaysSo) {
  struct Case {
    const char* what;
    std::string name, content, told;
  };
  const std::string comments = "# made by hand\n\nnot a line of a list\n";
  const std::string refused = test::md5Text("x") + "  \\\\host\\share\\x.iso\n";
  const Case cases[] = {
      {"lines, none an entry", "SHA256SUMS", comments, " malformed 1 no entries"},
      {"empty", "x.iso.sha512", "", " no entries"},
      {"every entry refused", "MD5SUMS", refused, " malformed 1 no entries"},
      {"a name that mentions checksums", "checksum.c", comments, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFileSystem files;
    const std::string path = "C:\\dl\\" + c.name;
    files.add(path, c.content);
    EXPECT_EQ(runBatch(files, path, kUsualWay),
              join({done({0, 1, 1, path, c.content, c.content.empty() ? 0 : 1},
                         digestsOf(c.content) + c.told),
                    kEnded}));
  }
}

// A file's kinds are the shown ones and the kind of the list that names it first; a list that
// comes later with a kind the file was not read for has it read again, for that kind alone, and
// told on its first row. A file not there is not looked for again.
TEST(Batch, ListsGetTheKindsTheyGive) {
  const std::string a = "alpha", c = "gamma";
  const auto blake2b = [](const std::string& s) { return test::digestText<Blake2b>(s); };
  const auto sha384 = [](const std::string& s) { return test::digestText<Sha384>(s); };
  const std::string b2sums =
      blake2b(a) + "  a.iso\n" + blake2b(c) + "  c.iso\n" + std::string(128, '0') + "  gone.iso\n";
  const std::string sha384sums = sha384(a) + "  a.iso\n" + sha384("not c") + "  c.iso\n" +
                                 std::string(96, '0') + "  gone.iso\n";
  for (const Way& way : kEveryWay) {
    SCOPED_TRACE(way.name);
    FakeFileSystem files;
    files.add("C:\\dl\\a.iso", a);
    files.add("C:\\dl\\c.iso", c);
    files.add("C:\\dl\\b2sums.txt", b2sums);
    files.add("C:\\dl\\SHA384SUMS", sha384sums);
    FakeBatchHost host;
    run(files, host, "C:\\dl\\a.iso\r\nC:\\dl\\b2sums.txt\r\nC:\\dl\\SHA384SUMS", way);
    ASSERT_EQ(host.files.size(), 5u) << "a.iso, b2sums.txt, c.iso, gone.iso, SHA384SUMS";
    const auto& calls = host.calls;
    const auto told = [&](const std::string& call) {
      return std::count(calls.begin(), calls.end(), call);
    };
    EXPECT_EQ(told("read 0" + digestsOf(a)), 1) << "dropped: the shown kinds";
    EXPECT_EQ(told("read 0 Blake2b " + blake2b(a) + " listed Blake2b " + blake2b(a)), 1);
    EXPECT_EQ(
        told("read 2" + digestsOf(c) + " Blake2b " + blake2b(c) + " listed Blake2b " + blake2b(c)),
        1)
        << "named first by b2sums.txt: read once for its kind too";
    EXPECT_EQ(told("read 0 Sha384 " + sha384(a) + " listed Sha384 " + sha384(a)), 1);
    EXPECT_EQ(told("read 2 Sha384 " + sha384(c) + " listed Sha384 " + sha384("not c")), 1);
    // Told with its row or after it, as the lanes go.
    EXPECT_EQ(host.files[3].unread, Unread::Missing);
    EXPECT_EQ(host.files[3].listed, (std::vector<std::string>{"Blake2b " + std::string(128, '0'),
                                                              "Sha384 " + std::string(96, '0')}));
    EXPECT_EQ(files.paths.at(FilePath("C:\\dl\\a.iso")).source.openedPaths.size(), 3u);
    EXPECT_EQ(files.paths.at(FilePath("C:\\dl\\c.iso")).source.openedPaths.size(), 2u);
    EXPECT_EQ(calls.back(), "ended");
  }
}

// certutil's output names a file by its path where the list was made: where that names nothing
// here, the file of its name beside the list is the one checked; where it names a file, that one.
TEST(Batch, AToolsPathFromElsewhereFindsTheFileBesideTheList) {
  const std::string x = "the download";
  const std::string list = "SHA256 hash of D:\\Users\\pub\\x.iso:\r\n" + test::sha256Text(x) +
                           "\r\nCertUtil: -hashfile command completed successfully.\r\n";
  for (const bool there : {false, true}) {
    SCOPED_TRACE(there ? "the path names a file" : "the path names nothing");
    FakeFileSystem files;
    files.add("C:\\dl\\x.iso.sha256", list);
    files.add("C:\\dl\\x.iso", x);
    if (there) files.add("D:\\Users\\pub\\x.iso", "another");
    FakeBatchHost host;
    run(files, host, "C:\\dl\\x.iso.sha256", kUsualWay);
    ASSERT_EQ(host.files.size(), 2u);
    EXPECT_EQ(host.files[1].listing.path,
              FilePath(there ? "D:\\Users\\pub\\x.iso" : "C:\\dl\\x.iso"));
    EXPECT_EQ(host.files[1].digest(DigestKind::Sha256), test::sha256Text(there ? "another" : x));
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
    ASSERT_EQ(host.files.size(), 2u) << "the list's row and a.iso's";
    EXPECT_EQ(host.files[1].listing.path, FilePath("C:\\dl\\a.iso"));
    const Calls& calls = host.calls;
    const auto listRead = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
      return call.rfind("read 0 ", 0) == 0;
    });
    ASSERT_NE(listRead, calls.end());
    EXPECT_NE(listRead->find(" malformed " + std::to_string(refused.size())), std::string::npos)
        << *listRead;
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
    // First.TXT (dropped), MD5SUMS, second.txt (from the list), twice.txt and twice.txt again.
    ASSERT_EQ(host.files.size(), 5u);
    EXPECT_EQ(host.files[0].listing.text, "C:\\d\\First.TXT");
    EXPECT_EQ(host.files[2].listing.text, "C:\\d\\second.txt");
    EXPECT_EQ(host.files[3].listing.text, "C:\\d\\twice.txt");
    EXPECT_EQ(host.files[4].digest(DigestKind::Md5), test::md5Text("twice"));
    const std::vector<std::string> judged[] = {
        {"Md5 " + test::md5Text("first")}, {}, {"Md5 " + test::md5Text("second")}, {}, {}};
    for (size_t r = 0; r < 5; ++r) EXPECT_EQ(host.files[r].listed, judged[r]) << r;
    EXPECT_EQ(files.paths.at("C:\\d\\second.txt").source.openedPaths.size(), 1u);
    EXPECT_EQ(files.paths.at("C:\\d\\twice.txt").source.openedPaths.size(), 2u);
    EXPECT_TRUE(files.paths.at("C:\\d\\first.txt").source.openedPaths.empty());
    EXPECT_EQ(files.openNow, 0);  // nothing opened ahead is left open
    expectFairReads(files, 2);
  }
}

// A list that names one file again and again: the file is read once, has one row, and every
// naming judges that row, whether the file is still in work or told already.
TEST(Batch, AListThatNamesOneFileManyTimes) {
  constexpr int kTimes = 2000;
  const std::string content = FakeFileSource::pattern(70000);
  std::string list;
  for (int i = 0; i < kTimes; ++i)
    list += (i == kTimes / 2 ? std::string(32, '0') : test::md5Text(content)) + "  a.bin\n";
  for (const Way& way : kEveryWay) {
    SCOPED_TRACE(way.name);
    FakeFileSystem files;
    files.add("C:\\d\\MD5SUMS", list);
    files.add("C:\\d\\a.bin", content);
    FakeBatchHost host;
    run(files, host, "C:\\d\\MD5SUMS", way);
    ASSERT_EQ(host.files.size(), 2u);
    EXPECT_EQ(files.paths.at("C:\\d\\a.bin").source.openedPaths.size(), 1u);
    // The same digest again is told once, while the file is in work and after; the other one
    // always is.
    const std::vector<std::string>& told = host.files[1].listed;
    EXPECT_GE(told.size(), 2u);
    EXPECT_LE(told.size(), 4u);
    EXPECT_EQ(std::count(told.begin(), told.end(), "Md5 " + std::string(32, '0')), 1);
    EXPECT_EQ(host.calls.back(), "ended");
  }
}

TEST(Batch, WhatIsReadAsAChecksumList) {
  const std::string digest = test::sha256Text("iso");
  struct Case {
    const char* what;
    std::string name, content;
    std::vector<std::string> listedPaths;  // the rows after the file's own
  };
  const Case cases[] = {
      {"a sidecar's bare digest names the file without its extension",
       "x.iso.sha256",
       digest + "\n",
       {"C:\\d\\x.iso"}},
      {"a list of another kind, by its name",
       "files.md5",
       test::md5Text("a") + "  a\n",
       {"C:\\d\\a"}},
      {"digest lines in a file of another name", "notes.txt", digest + "  x.iso\n", {}},
      {"a checksum name without an entry", "SHA256SUMS", "# nothing\n", {}},
      {"a list that names itself and another list, which are read as files",
       "SHA256SUMS.txt",
       digest + "  SHA256SUMS.txt\n" + digest + "  other.md5\n",
       {"C:\\d\\other.md5"}},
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
    std::vector<std::string> paths;
    for (size_t r = 1; r < host.files.size(); ++r) paths.push_back(host.files[r].listing.text);
    EXPECT_EQ(paths, c.listedPaths);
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
    FakeBatchHost host;
    run(files, host, "C:\\d\\MD5SUMS", way);
    ASSERT_EQ(host.files.size(), 3u);
    EXPECT_EQ(host.files[1].unread, Unread::ReadFailed);
    EXPECT_TRUE(host.files[1].digests.empty());
    EXPECT_EQ(host.files[1].listed, std::vector<std::string>{"Md5 " + test::md5Text(content)});
    EXPECT_EQ(host.files[2].digest(DigestKind::Md5), test::md5Text("after"));
    EXPECT_EQ(host.calls.back(), "ended");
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

// A member handed over by its exact path alone, and a file that a list names, get their texts
// from the code page, '?' for what it lacks.
TEST(Batch, TextsComeFromTheCodePage) {
  class AsciiOnly : public AnsiCodePage {
   public:
    std::u16string decode(std::string_view bytes) const override {
      return std::u16string(bytes.begin(), bytes.end());
    }
    std::string encode(std::u16string_view text) const override {
      std::string bytes;
      for (const char16_t unit : text) bytes += unit < 0x80 ? static_cast<char>(unit) : '?';
      return bytes;
    }
  };
  const FilePath wide = pathOf(u"C:\\d\\caf\u00e9.txt");
  FakeFileSystem files;
  files.add(wide, "abc");
  files.add("C:\\d\\MD5SUMS", test::md5Text("abc") + "  caf\xC3\xA9.txt\n");
  FakeBatchHost host;
  const AsciiOnly codePage;
  BatchServices services{files, host, &codePage};
  fingerprintBatch({{"", wide}, {"kept as given", FilePath("C:\\d\\MD5SUMS")}}, services);
  ASSERT_EQ(host.files.size(), 2u);
  EXPECT_EQ(host.files[0].listing.text, "C:\\d\\caf?.txt");
  EXPECT_EQ(host.files[0].listing.path, wide);
  EXPECT_EQ(host.files[1].listing.text, "kept as given");
  // The list names the file read first: that row is judged, and no other is made.
  EXPECT_EQ(host.files[0].listed, std::vector<std::string>{"Md5 " + test::md5Text("abc")});
}

}  // namespace
}  // namespace vorlix
