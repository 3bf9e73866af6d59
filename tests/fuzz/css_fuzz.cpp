// libFuzzer target: the style sheet parser on any bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "windows/css.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view sheet(reinterpret_cast<const char*>(data), size);
  const std::vector<vorlix::CssRule> rules = vorlix::parseStyleSheet(sheet);
  for (const vorlix::CssRule& rule : rules) {
    if (rule.selector.empty()) std::abort();
    const vorlix::CssStyle style = vorlix::styleFor(rules, rule.selector);
    if (style.fontSize && !(std::isfinite(style.fontSize->value) && style.fontSize->value >= 0)) {
      std::abort();
    }
    for (const std::string& family : style.fontFamilies) {
      if (family.empty()) std::abort();
    }
  }
  return 0;
}
