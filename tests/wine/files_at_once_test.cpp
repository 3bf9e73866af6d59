// Large and small files read at once in the real windows: what the user sees comes in list order,
// exactly as it comes when the files are read one at a time, and every digest is right.
#include <windows.h>
#include <gtest/gtest.h>
#include <wincrypt.h>  // CALG_*

#include <mutex>
#include <string>
#include <vector>

#include "app/win32/batches.h"
#include "app/win32/main_window.h"
#include "engine/win32/win32_file_system.h"
#include "harness.h"
#include "support/digests.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;
using test::systemDigest;

// Passes every report on to the window's channel and writes down what the user is shown of
// it: the rows, their cells, the failures and the end, and each step of the progress (the
// member, the file and whether its digests are in), leaving out how far the bar has come.
class Recorder : public BatchHost {
 public:
  Recorder(BatchHost& host, std::mutex& mutex, std::vector<std::string>& seen)
      : host_(host), mutex_(mutex), seen_(seen) {}
  void report(BatchReport report) override {
    std::string line;
    if (const auto* listed = std::get_if<FileListed>(&report)) {
      line = "listed " + listed->text + " " + std::to_string(listed->size);
    } else if (const auto* read = std::get_if<FileRead>(&report)) {
      line = "read " + std::to_string(read->file) + (read->unread ? " unread" : "");
      for (const Digest& digest : read->digests) line += " " + test::hexOf(digest);
    } else if (const auto* now = std::get_if<Progress>(&report)) {
      const std::string step = "step " + std::to_string(now->member) + "/" +
                               std::to_string(now->members) + " " + now->text +
                               (now->hashed ? " hashed" : "");
      if (step != lastStep_) line = lastStep_ = step;
    } else if (const auto* failure = std::get_if<Failure>(&report)) {
      line = "failure " + failure->text;
    } else {
      line = "ended";
    }
    if (!line.empty()) {
      const std::lock_guard<std::mutex> lock(mutex_);
      seen_.push_back(line);
    }
    host_.report(std::move(report));
  }

 private:
  BatchHost& host_;
  std::mutex& mutex_;
  std::vector<std::string>& seen_;
  std::string lastStep_;
};

class FilesAtOnceTest : public test::ScriptedBatchFixture {
 protected:
  // The batch of these files, read k at a time, as the program reads them; what was seen of it.
  std::vector<std::string> runBatch(const std::vector<std::string>& paths, std::size_t k) {
    std::vector<std::string> seen;
    std::mutex mutex;
    const std::vector<BatchMember> members = test::membersOf(paths);
    startScript([&, members, k](BatchHost& host) {
      Recorder recorder(host, mutex, seen);
      Win32FileSystem files;
      Batches::fingerprintFilesIn(files, members, recorder, k);
    });
    EXPECT_TRUE(test::pumpUntil([&] { return batches->running() == 0; }));
    const std::lock_guard<std::mutex> lock(mutex);
    return seen;
  }

  test::TempFolder folder;
};

TEST_F(FilesAtOnceTest, LargeAndSmallFilesShowInListOrderAsOneAtATimeWould) {
  struct File {
    std::string name, content;
  };
  std::vector<File> files;
  const std::size_t mib = 1048576;
  const std::size_t sizes[] = {40 * mib + 3, 5,      70000,       0,  24 * mib, 4096, 1 * mib,
                               3 * mib,      100000, 7 * mib + 1, 12, 65536,    999,  33000};
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    files.push_back(
        {"f" + std::to_string(i) + ".bin", test::pattern(sizes[i], static_cast<unsigned>(i + 1))});
    paths.push_back(folder.file(files.back().name, files.back().content));
  }
  test::BoxWatcher boxes;
  const std::vector<std::string> alone = runBatch(paths, 1);
  const int rowsAlone = main.table().rowCount();
  const std::vector<std::string> atOnce = runBatch(paths, 4);
  EXPECT_EQ(atOnce, alone);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_FALSE(main.progress().isOpen());
  EXPECT_EQ(main.paneText(0), gbk(u8"检测完成"));

  ASSERT_EQ(rowsAlone, static_cast<int>(files.size()));
  ASSERT_EQ(main.table().rowCount(), 2 * rowsAlone);
  for (int r = 0; r < main.table().rowCount(); ++r) {
    const File& file = files[static_cast<std::size_t>(r % rowsAlone)];
    EXPECT_EQ(main.table().cellText(r, ResultColumn::Name), file.name);
    EXPECT_EQ(main.table().cellText(r, ResultColumn::Md5), systemDigest(file.content, CALG_MD5))
        << r;
    EXPECT_EQ(main.table().cellText(r, ResultColumn::Sha1), systemDigest(file.content, CALG_SHA1))
        << r;
    EXPECT_EQ(main.table().cellText(r, ResultColumn::Sha256),
              systemDigest(file.content, CALG_SHA_256))
        << r;
  }
}

// A file that cannot be opened, behind a large one and before small ones that are read beside
// it: its box comes after every row before it, and no later row follows, as one at a time.
TEST_F(FilesAtOnceTest, AFileThatCannotBeOpenedEndsTheBatchWhereItWouldAlone) {
  const std::vector<std::string> paths = {
      folder.file("large.bin", test::pattern(30 * 1048576, 3)), folder.file("small.txt", "small"),
      folder.file("locked.txt", "locked"), folder.file("later.txt", "later"),
      folder.file("last.bin", test::pattern(5000000, 4))};
  HANDLE holder =
      CreateFileA(paths[2].c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  test::BoxWatcher boxes;
  const std::vector<std::string> alone = runBatch(paths, 1);
  const std::vector<std::string> atOnce = runBatch(paths, 4);
  CloseHandle(holder);
  EXPECT_EQ(atOnce, alone);
  ASSERT_FALSE(alone.empty());
  EXPECT_EQ(alone.back(), "ended");
  EXPECT_EQ(alone[alone.size() - 2], "failure " + gbk(u8"文件") + paths[2] + gbk(u8"打开失败"));
  const auto seen = boxes.boxes();
  ASSERT_EQ(seen.size(), 2u);
  for (const test::SeenBox& box : seen)
    EXPECT_EQ(box.text, gbk(u8"文件") + paths[2] + gbk(u8"打开失败"));
  ASSERT_EQ(main.table().rowCount(), 6) << "three rows of each batch, the locked file's last";
  EXPECT_EQ(main.table().cellText(4, ResultColumn::Md5), systemDigest("small", CALG_MD5));
  EXPECT_EQ(main.table().cellText(5, ResultColumn::Name), "locked.txt");
}

}  // namespace
}  // namespace vorlix
