// A code page for the tests of texts that must never need one.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/unicode.h"

namespace vorlix::test {

// The ANSI code page is not asked for text that is UTF-8 or UTF-16.
class NoAnsi : public AnsiDecoder {
 public:
  std::u16string decode(std::string_view bytes) const override {
    ADD_FAILURE() << "decoded as ANSI: " << bytes;
    return {};
  }
};

}  // namespace vorlix::test
