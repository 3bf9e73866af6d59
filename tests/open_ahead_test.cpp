#include "engine/open_ahead.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vorlix
