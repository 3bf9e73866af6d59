#include "windows/link_command.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

TEST(BrowserCommandLine, CutsAtThePlaceholderAndAppendsTheQuotedAddress) {
  const std::string address = "http://www.vorlix.example/";
  const struct {
    const char* registered;
    const char* expected;
  } cases[] = {
      {R"("C:\Program Files\Internet Explorer\iexplore.exe" -nohome "%1")",
       R"("C:\Program Files\Internet Explorer\iexplore.exe" -nohome  "http://www.vorlix.example/")"},
      {R"(C:\browser.exe %1)", R"(C:\browser.exe  "http://www.vorlix.example/")"},
      {R"(C:\browser.exe -osint -url "%1" %2)",
       R"(C:\browser.exe -osint -url  "http://www.vorlix.example/")"},
      // The quoted placeholder wins even when a bare one comes first.
      {R"(C:\b.exe %1 "%1")", R"(C:\b.exe %1  "http://www.vorlix.example/")"},
      {R"("C:\b.exe")", R"("C:\b.exe" "http://www.vorlix.example/")"},
      {"", R"( "http://www.vorlix.example/")"},
      {"C:\\\x81\\%1", "C:\\\x81\\ \"http://www.vorlix.example/\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(browserCommandLine(c.registered, address), c.expected) << c.registered;
  }
}

}  // namespace
}  // namespace vorlix
