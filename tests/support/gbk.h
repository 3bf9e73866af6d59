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

// The UTF-16 of GBK bytes, as the system's converter gives it; fails the test (and returns
// u"<not GBK>") when they are not GBK.
std::u16string gbkToUtf16(const std::string& bytes);

}  // namespace vorlix::test
