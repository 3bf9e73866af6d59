#include "engine/open_ahead.h"

#include <gtest/gtest.h>

#include <thread>

#include "fakes/fake_file_system.h"

namespace vorlix {
namespace {

using fakes::FakeFileSystem;

std::string contentOf(OpenAhead::Opened& opened) {
  std::string content(16, '\0');
  content.resize(opened.source->read(reinterpret_cast<uint8_t*>(content.data()), content.size()));
  opened.source->close();
  return content;
}

// Whatever order the files are taken in, each take gives the file it names; b, opened ahead and
// never taken, is closed when the opener goes.
TEST(OpenAhead, EveryTakeGetsTheFileItNames) {
  for (std::size_t ahead : {0u, 1u, 3u}) {
    SCOPED_TRACE(ahead);
    FakeFileSystem files;
    files.add("C:\\a", "a");
    files.add("C:\\b", "b");
    files.add("C:\\c", "c");
    {
      OpenAhead opener(files, ahead);
      for (const char* name : {"a", "b"}) {
        if (opener.hasRoom()) opener.want(std::string("C:\\") + name, std::u16string(1, *name));
      }
      EXPECT_EQ(opener.holds(u"a"), ahead >= 1);
      EXPECT_EQ(opener.holds(u"b"), ahead >= 2);
      EXPECT_FALSE(opener.holds(u"c"));
      OpenAhead::Opened a = opener.take("C:\\a", u"a");
      ASSERT_TRUE(a.opened);
      EXPECT_EQ(a.entry.kind, PathKind::File);
      EXPECT_EQ(contentOf(a), "a");
      // Not the next one wanted: opened now, and b stays wanted.
      OpenAhead::Opened c = opener.take("C:\\c", u"c");
      ASSERT_TRUE(c.opened);
      EXPECT_EQ(contentOf(c), "c");
      OpenAhead::Opened gone = opener.take("C:\\gone", u"gone");
      EXPECT_FALSE(gone.opened);
      ASSERT_NE(gone.source, nullptr);
    }
    EXPECT_EQ(files.openNow, 0);
    EXPECT_LE(files.mostOpenAtOnce, static_cast<int>(ahead) + 1);
  }
}

// A file system whose open files note the thread that asks for their entry.
class EntryThreads : public FileSystem {
 public:
  FileEntry entry(const FilePath&) override { return {}; }
  std::unique_ptr<FileSource> newSource() override { return std::make_unique<Source>(*this); }
  std::vector<std::thread::id> askedOn;
  std::mutex mutex;

 private:
  struct Source : FileSource {
    explicit Source(EntryThreads& files) : files(files) {}
    bool open(const FilePath&) override { return true; }
    FileEntry entry() override {
      const std::lock_guard<std::mutex> lock(files.mutex);
      files.askedOn.push_back(std::this_thread::get_id());
      return FileEntry::of(PathKind::File);
    }
    std::optional<uint64_t> length() override { return 0; }
    size_t read(uint8_t*, size_t) override { return 0; }
    void close() override {}
    EntryThreads& files;
  };
};

// Under Wine the first question to an open file takes a lock that the reader's reads and closes
// wait for, so the opener only opens: the entry is asked at the file's turn, by the reader.
TEST(OpenAhead, TheEntryIsAskedByTheReader) {
  EntryThreads files;
  {
    OpenAhead opener(files, 2);
    opener.want("C:\\a", u"a");
    opener.want("C:\\b", u"b");
    EXPECT_EQ(opener.take("C:\\a", u"a").entry.kind, PathKind::File);
    EXPECT_EQ(opener.take("C:\\b", u"b").entry.kind, PathKind::File);
  }
  EXPECT_EQ(files.askedOn, std::vector<std::thread::id>(2, std::this_thread::get_id()));
}

}  // namespace
}  // namespace vorlix
