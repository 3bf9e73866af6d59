// Real files that change under a batch in the real windows: before their turn, while they wait
// opened ahead, and while they are read. The worker reads them through the real Win32 file
// system, held at one open or one read until the test has changed a file, so each change comes
// exactly where it must.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <wincrypt.h>  // CALG_*

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/win32/batches.h"
#include "app/win32/main_window.h"
#include "engine/win32/win32_file_system.h"
#include "harness.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;
using test::pumpUntil;
using test::systemDigest;

// The real file system, which notes each open and holds the reader at one place: the open of a
// path, or the start of its k-th read, until the test lets it go.
class HeldFiles : public FileSystem {
 public:
  FileEntry entry(const FilePath& path) override { return real_.entry(path); }
  std::unique_ptr<FileSource> newSource() override {
    return std::make_unique<Source>(*this, real_.newSource());
  }

  // k = 0: at the open.
  void holdAt(const FilePath& path, int k) {
    const std::lock_guard<std::mutex> lock(mutex_);
    holdPath_ = path;
    holdAt_ = k;
  }
  bool held() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return held_;
  }
  void release() {
    const std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // Opens of the path that succeeded.
  int opens(const FilePath& path) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return opens_[path];
  }

 private:
  void reached(const FilePath& path, int k) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (path != holdPath_ || k != holdAt_) return;
    held_ = true;
    changed_.wait(lock, [&] { return released_; });
  }

  class Source : public FileSource {
   public:
    Source(HeldFiles& files, std::unique_ptr<FileSource> real)
        : files_(files), real_(std::move(real)) {}
    bool open(const FilePath& path) override {
      path_ = path;
      reads_ = 0;
      files_.reached(path, 0);
      const bool opened = real_->open(path);
      if (opened) {
        const std::lock_guard<std::mutex> lock(files_.mutex_);
        ++files_.opens_[path];
      }
      return opened;
    }
    FileEntry entry() override { return real_->entry(); }
    std::optional<uint64_t> length() override { return real_->length(); }
    size_t read(uint8_t* into, size_t max) override {
      files_.reached(path_, ++reads_);
      return real_->read(into, max);
    }
    void close() override { real_->close(); }

   private:
    HeldFiles& files_;
    std::unique_ptr<FileSource> real_;
    FilePath path_;
    int reads_ = 0;
  };

  Win32FileSystem real_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<FilePath, int> opens_;
  FilePath holdPath_;
  int holdAt_ = -1;
  bool held_ = false, released_ = false;
};

class ChangingFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    batches =
        std::make_unique<Batches>(main, [this](std::vector<BatchMember> members, BatchHost& host) {
          Batches::fingerprintFilesIn(*files, std::move(members), host, filesAtOnce);
        });
    ASSERT_TRUE(test::showMainWindow(main, nullptr, batches.get()));
  }
  void TearDown() override {
    files->release();
    EXPECT_TRUE(pumpUntil([&] { return batches->running() == 0; }, 20000));
  }
  // Starts the batch and waits until it is held.
  void start(const std::vector<std::string>& paths) {
    batches->start(test::membersOf(paths));
    ASSERT_TRUE(pumpUntil([&] { return files->held(); }, 20000));
  }
  void releaseAndWait() {
    files->release();
    ASSERT_TRUE(pumpUntil([&] { return batches->running() == 0; }, 20000));
  }
  std::string cell(int row, ResultColumn column) { return main.table().cellText(row, column); }
  int position(ProgressBar bar) {
    return static_cast<int>(SendMessageA(main.progress().bar(bar), PBM_GETPOS, 0, 0));
  }

  test::TempFolder folder;
  MainWindow main{GetModuleHandleA(nullptr)};
  std::unique_ptr<HeldFiles> files = std::make_unique<HeldFiles>();  // each batch its own
  std::size_t filesAtOnce = filesAtOnceHere();
  std::unique_ptr<Batches> batches;
};

// Writes the file anew where it is, as an editor that saves in place does.
bool rewriteInPlace(const std::string& path, const std::string& content) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, TRUNCATE_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
      written == content.size();
  CloseHandle(file);
  test::setLocalWriteTime(path, {2012, 3, 0, 5, 9, 7, 4, 0});  // later than it was
  return ok;
}

// Runs a command of this machine (/bin/COMMAND ARGUMENTS) and waits until it has done its work.
bool onThisMachine(const std::string& command, const std::function<bool()>& done) {
  return test::startUnix("/bin/" + command) && pumpUntil(done, 20000);
}

// After the drop, while the first file is read and x waits opened ahead, another program changes
// x: at its turn x is taken as its path names it then, and the batch reaches its end.
TEST_F(ChangingFilesTest, AFileThatChangesBeforeItsTurnIsTakenAsItIsThen) {
  struct Case {
    const char* what;
    std::function<bool(const std::string& x)> change;
    std::optional<std::string> content;  // x's row, when it has one
    bool openedAnew = false;
  };
  const Case cases[] = {
      // Wine removes a file that a program deletes only once no one holds it open, as Windows
      // did before its deletes took the name at once, and it lets no program rename a file over
      // one held open; a program of this machine does either at once.
      {"deleted",
       [&](const std::string& x) {
         return onThisMachine("rm -f \"" + test::unixPath(test::wideOf(x)) + "\"", [&] {
           return GetFileAttributesA(x.c_str()) == INVALID_FILE_ATTRIBUTES;
         });
       },
       std::nullopt},
      {"renamed", [](const std::string& x) { return MoveFileA(x.c_str(), (x + ".old").c_str()); },
       std::nullopt},
      {"replaced by another renamed over it",
       [&](const std::string& x) {
         const std::string other = folder.file("other", "another x");
         return onThisMachine(
             "mv -f \"" + test::unixPath(test::wideOf(other)) + "\" \"" +
                 test::unixPath(test::wideOf(x)) + "\"",
             [&] { return GetFileAttributesA(other.c_str()) == INVALID_FILE_ATTRIBUTES; });
       },
       "another x", true},
      {"turned into a folder",
       [](const std::string& x) {
         return MoveFileA(x.c_str(), (x + ".old").c_str()) && CreateDirectoryA(x.c_str(), nullptr);
       },
       std::nullopt},
      {"rewritten in place at its length",
       [](const std::string& x) { return rewriteInPlace(x, "X at the drop"); }, "X at the drop",
       true},
      {"rewritten in place, longer",
       [](const std::string& x) { return rewriteInPlace(x, "x at its turn and longer"); },
       "x at its turn and longer", true},
  };
  // One file at a time: x's turn comes once the first file is read.
  filesAtOnce = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files = std::make_unique<HeldFiles>();
    const int before = main.table().rowCount();
    test::TempFolder in(folder.path() + "\\");
    const std::string first = in.file("first", "first");
    const std::string x = in.file("x", "x at the drop");
    const std::string after = in.file("after", "after");
    HeldFiles& held = *files;
    held.holdAt(test::exactOf(first), 1);
    test::BoxWatcher boxes;
    start({first, x, after});
    ASSERT_TRUE(pumpUntil([&] { return held.opens(test::exactOf(x)) == 1; }, 20000))
        << "x is opened ahead while the first file is read";
    ASSERT_TRUE(c.change(x));
    releaseAndWait();

    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(main.paneText(0), gbk(u8"检测完成"));
    std::vector<std::string> names = {"first"}, contents = {"first"};
    if (c.content) {
      names.push_back("x");
      contents.push_back(*c.content);
    }
    names.push_back("after");
    contents.push_back("after");
    ASSERT_EQ(main.table().rowCount() - before, static_cast<int>(names.size()));
    for (int r = 0; r < static_cast<int>(names.size()); ++r) {
      EXPECT_EQ(cell(before + r, ResultColumn::Name), names[r]);
      EXPECT_EQ(cell(before + r, ResultColumn::Size), std::to_string(contents[r].size()));
      EXPECT_EQ(cell(before + r, ResultColumn::Md5), systemDigest(contents[r], CALG_MD5));
      EXPECT_EQ(cell(before + r, ResultColumn::Sha256), systemDigest(contents[r], CALG_SHA_256));
    }
    // Its row's size and time are of the file at its turn.
    if (c.content) {
      EXPECT_EQ(cell(before + 1, ResultColumn::Modified), test::modifiedTextOf(x));
    }
    // Files that stayed as they were are opened once, ahead.
    EXPECT_EQ(held.opens(test::exactOf(first)), 1);
    EXPECT_EQ(held.opens(test::exactOf(after)), 1);
    EXPECT_EQ(held.opens(test::exactOf(x)), c.openedAnew ? 2 : 1);
  }
}

// Another program changes a file while it is read, between its first piece and its second: the
// file gets no digest, its box says it could not be read, and the batch ends there with the bars
// and texts where the file left them.
TEST_F(ChangingFilesTest, AFileThatChangesWhileItIsReadEndsTheBatchAtItsBox) {
  const std::string big = test::pattern(4194305, 9);  // two pieces
  struct Case {
    const char* what;
    std::function<bool(const std::string& path)> change;
  };
  const Case cases[] = {
      {"grown",
       [](const std::string& path) {
         HANDLE file =
             CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
         DWORD written = 0;
         const bool ok = file != INVALID_HANDLE_VALUE && WriteFile(file, "+", 1, &written, nullptr);
         CloseHandle(file);
         return ok;
       }},
      {"rewritten in place at its length",
       [&](const std::string& path) {
         return rewriteInPlace(path, test::pattern(big.size(), 10));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files = std::make_unique<HeldFiles>();
    const int before = main.table().rowCount();
    test::TempFolder in(folder.path() + "\\");
    const std::string a = in.file("a", "a"), path = in.file("big", big),
                      later = in.file("later", "later");
    files->holdAt(test::exactOf(path), 2);
    test::BoxWatcher boxes;
    start({a, path, later});
    ASSERT_TRUE(c.change(path));
    releaseAndWait();

    const auto seen = boxes.boxes();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, gbk(u8"信息："));
    EXPECT_EQ(seen[0].text, gbk(u8"文件") + path + gbk(u8"读取失败"));
    ASSERT_EQ(main.table().rowCount() - before, 2) << "nothing after the file";
    EXPECT_EQ(cell(before, ResultColumn::Sha256), systemDigest("a", CALG_SHA_256));
    EXPECT_EQ(cell(before + 1, ResultColumn::Size), std::to_string(big.size()));
    EXPECT_EQ(cell(before + 1, ResultColumn::Md5), gbk(u8"获取中..."));
    for (const ResultColumn none : {ResultColumn::Sha1, ResultColumn::Sha256})
      EXPECT_EQ(cell(before + 1, none), "");
    // Member 2 of 3; the second piece weighs a whole one, so the file bar is full.
    EXPECT_TRUE(main.progress().isOpen());
    EXPECT_EQ(position(ProgressBar::Batch), 66);
    EXPECT_EQ(position(ProgressBar::File), 100);
    EXPECT_EQ(test::windowText(main.progress().stepLabel()), gbk(u8"正在检测MD5：") + path);
    EXPECT_EQ(main.paneText(0), gbk(u8"正在检测MD5：") + path);
    main.progress().close();
  }
}

// A file's SHA-1 and SHA-256 come from the read of its MD5, and the step label and pane 0 show
// the SHA-1 step once its MD5 is told: here while the next file's open is held.
TEST_F(ChangingFilesTest, TheSha1StepShowsForAFile) {
  const std::string a = folder.file("a.txt", "a"), b = folder.file("b.txt", "b");
  files->holdAt(test::exactOf(b), 0);
  start({a, b});
  const std::string step = gbk(u8"正在检测SHA1：") + a;
  ASSERT_TRUE(pumpUntil([&] { return main.paneText(0) == step; }, 20000)) << main.paneText(0);
  EXPECT_EQ(test::windowText(main.progress().stepLabel()), step);
  EXPECT_EQ(position(ProgressBar::Batch), 50);
  EXPECT_EQ(position(ProgressBar::File), 100);
  EXPECT_EQ(cell(0, ResultColumn::Sha1), systemDigest("a", CALG_SHA1));
  releaseAndWait();
  EXPECT_EQ(cell(1, ResultColumn::Sha1), systemDigest("b", CALG_SHA1));
  EXPECT_EQ(main.paneText(0), gbk(u8"检测完成"));
}

}  // namespace
}  // namespace vorlix
