#include "engine/open_ahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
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
      EXPECT_EQ(gone.entry.kind, PathKind::Missing);
      ASSERT_NE(gone.source, nullptr);
    }
    EXPECT_EQ(files.openNow, 0);
    EXPECT_LE(files.mostOpenAtOnce, static_cast<int>(ahead) + 1);
  }
}

// Another program changes b's path after b was opened ahead: at its turn b is taken as the path
// names it then, and an early open that is no longer that is closed.
TEST(OpenAhead, AtItsTurnAFileIsTakenAsItsPathNamesItThen) {
  const FilePath b = "C:\\b";
  struct Case {
    const char* what;
    std::function<void(FakeFileSystem&)> change;
    bool idsKnown = true;
    PathKind kind = PathKind::File;
    std::string content = {};  // what it reads at its turn
    int opens = 1;             // of b's path, ahead and at its turn
  };
  const Case cases[] = {
      {"unchanged: the early open serves", [](FakeFileSystem&) {}, true, PathKind::File, "b"},
      {"deleted", [&](FakeFileSystem& f) { f.remove(b); }, true, PathKind::Missing},
      {"renamed", [&](FakeFileSystem& f) { f.rename(b, "C:\\b2"); }, true, PathKind::Missing},
      {"turned into a folder",
       [&](FakeFileSystem& f) {
         f.remove(b);
         f.addFolder(b);
       },
       true, PathKind::Folder},
      {"replaced", [&](FakeFileSystem& f) { f.add(b, "new b"); }, true, PathKind::File, "new b", 2},
      {"another file renamed over it",
       [&](FakeFileSystem& f) {
         f.add("C:\\c", "c");
         f.rename("C:\\c", b);
       },
       true, PathKind::File, "c", 2},
      // Its id tells it: a copy that kept the times and the size.
      {"replaced by a copy with its times",
       [&](FakeFileSystem& f) {
         const uint64_t times = f.paths.at(b).source.stampBase;
         f.add(b, "B").source.stampBase = times;
       },
       true, PathKind::File, "B", 2},
      {"replaced, where only times and size tell files apart",
       [&](FakeFileSystem& f) { f.add(b, "B"); }, false, PathKind::File, "B", 2},
      {"rewritten in place at another length",
       [&](FakeFileSystem& f) { f.paths.at(b).source.rewrite("longer b"); }, true, PathKind::File,
       "longer b", 2},
      {"rewritten in place at its length",
       [&](FakeFileSystem& f) { f.paths.at(b).source.rewrite("B"); }, true, PathKind::File, "B", 2},
      {"it would not open ahead, and does at its turn",
       [&](FakeFileSystem& f) { f.paths.at(b).source.failOpen = false; }, true, PathKind::File, "b",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFileSystem files;
    files.idsKnown = c.idsKnown;
    files.add("C:\\a", "a");
    files.add(b, "b").source.failOpen = c.opens == 2 && c.content == "b";
    {
      OpenAhead opener(files, 2);
      opener.want("C:\\a", u"a");
      opener.want(b, u"b");
      // Both opened ahead before the change.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      for (;;) {
        {
          const std::lock_guard<std::mutex> lock(files.mutex);
          if (files.opens == 2) break;
        }
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      c.change(files);
      OpenAhead::Opened a = opener.take("C:\\a", u"a");
      EXPECT_EQ(contentOf(a), "a");
      OpenAhead::Opened taken = opener.take(b, u"b");
      EXPECT_EQ(taken.opened, c.kind == PathKind::File);
      EXPECT_EQ(taken.entry.kind, c.kind);
      if (taken.opened) {
        EXPECT_EQ(taken.entry.size, static_cast<int64_t>(c.content.size()));
        EXPECT_EQ(contentOf(taken), c.content);
      }
      EXPECT_EQ(files.opens, 1 + c.opens);
      EXPECT_EQ(files.openNow, 0) << "the early open of what changed is closed";
    }
  }
}

}  // namespace
}  // namespace vorlix
