// Expected texts in tests, written in UTF-8 and turned into GBK at run time by the system's own
// converter, so a test does not repeat the program's byte escapes and depends on no compiler's
// character set.
#pragma once
#include <string>

namespace vorlix::test {

// The GBK bytes of a UTF-8 text; fails the test (and returns "<not GBK>") when it cannot be
// converted.
std::string gbk(const char* utf8);
std::string gbk(const std::string& utf8);

}  // namespace vorlix::test
