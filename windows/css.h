// The small part of CSS that the About view's style sheet uses.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb& other) const {
    return red == other.red && green == other.green && blue == other.blue;
  }
};

struct FontSize {
  enum class Unit { Points, Percent };
  double value = 0;
  Unit unit = Unit::Points;
  bool operator==(const FontSize& other) const {
    return value == other.value && unit == other.unit;
  }
};

enum class FontWeight { Normal, Bold };
enum class TextDecoration { None, Underline };
enum class VerticalAlign { Baseline, Top, Bottom, Middle, Sub, Super };

// Each property is set only when the rule gives it a value this parser understands.
struct CssStyle {
  std::optional<FontSize> fontSize;
  std::optional<Rgb> color;
  std::vector<std::string> fontFamilies;  // in order; empty when not given
  std::optional<FontWeight> fontWeight;
  std::optional<TextDecoration> textDecoration;
  std::optional<VerticalAlign> verticalAlign;
  std::optional<Rgb> backgroundColor;
};

struct CssRule {
  std::string selector;  // white space collapsed, ASCII lower case: "a:hover", ".comment"
  CssStyle style;
};

// One rule per selector, in the order of the sheet (a group "h1, h2 {...}" gives two). The sheet
// is GBK text; comments, at-rules, unknown properties and values that do not parse are skipped.
std::vector<CssRule> parseStyleSheet(std::string_view sheet);

// The properties the rules give to a selector, a later rule overriding an earlier one.
CssStyle styleFor(const std::vector<CssRule>& rules, std::string_view selector);

}  // namespace vorlix
