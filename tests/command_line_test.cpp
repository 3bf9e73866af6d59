#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlix {
namespace {

TEST(CommandLine, ArgumentsGivePathsInTheirOrderAndEmptyOnesNone) {
  EXPECT_EQ(argumentPaths({u"b.txt", u"", u"a.txt", u"C:\\z", u"b.txt", u""}, u"C:\\dir"),
            (std::vector<std::u16string>{u"C:\\dir\\b.txt", u"C:\\dir\\a.txt", u"C:\\z",
                                         u"C:\\dir\\b.txt"}));
  EXPECT_TRUE(argumentPaths({}, u"C:\\dir").empty());
  EXPECT_TRUE(argumentPaths({u""}, u"C:\\dir").empty());
}

}  // namespace
}  // namespace vorlix
