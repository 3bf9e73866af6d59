/*
 * Turns style sheet text into a flat list of rules, then answers which properties a given selector
 * ends up with. parseStyleSheet strips comments first, cuts the sheet into preludes and blocks
 * with scanners that step over quoted strings, and passes the declarations of a kept rule to
 * applyDeclaration, which fills one CssStyle through the value parsers. A value that does not
 * parse leaves its field as it was. Selectors are stored normalised and styleFor normalises its
 * argument the same way, so the two can be compared byte for byte.
 */
#include "windows/css.h"

#include <cstddef>
#include <utility>

#include "base/text.h"
#include "windows/css_scan.h"

namespace vorlix {
namespace {

using namespace css;

// Wants digits, an optional fraction and the unit pt or %: "10.5pt" gives 10, then 5 * 0.1 makes
// it 10.5 points. ".5pt" passes too, while a sign, a bare number or another unit gives nullopt.
std::optional<FontSize> parseFontSize(std::string_view value) {
  std::size_t i = 0;
  double number = 0;
  bool digits = false;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, digits = true) {
    number = number * 10 + (value[i] - '0');
    if (number > 1e6) return std::nullopt;
  }
  if (i < value.size() && value[i] == '.') {
    double scale = 0.1;
    for (++i; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, digits = true) {
      number += (value[i] - '0') * scale;
      scale /= 10;
    }
  }
  if (!digits) return std::nullopt;
  const std::string unit = normalised(value.substr(i));
  if (unit == "pt") return FontSize{number, FontSize::Unit::Points};
  if (unit == "%") return FontSize{number, FontSize::Unit::Percent};
  return std::nullopt;
}

// Knows lower case only; parseColor normalises its text before calling.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<Rgb> parseColor(std::string_view value) {
  struct Named {
    const char* name;
    Rgb rgb;
  };
  static constexpr Named kNames[] = {
      {"black", {0, 0, 0}},      {"white", {255, 255, 255}}, {"red", {255, 0, 0}},
      {"green", {0, 128, 0}},    {"blue", {0, 0, 255}},      {"yellow", {255, 255, 0}},
      {"gray", {128, 128, 128}}, {"grey", {128, 128, 128}},  {"silver", {192, 192, 192}},
      {"maroon", {128, 0, 0}},   {"navy", {0, 0, 128}},      {"purple", {128, 0, 128}},
      {"teal", {0, 128, 128}},   {"olive", {128, 128, 0}},   {"lime", {0, 255, 0}},
      {"aqua", {0, 255, 255}},   {"fuchsia", {255, 0, 255}}, {"orange", {255, 165, 0}},
  };
  const std::string text = normalised(value);
  if (!text.empty() && text[0] == '#') {
    int digits[6];
    const std::size_t count = text.size() - 1;
    // Checked before the loop, since digits has room for six and channel reads three or six filled
    // entries.
    if (count != 6 && count != 3) return std::nullopt;
    for (std::size_t k = 0; k < count; ++k) {
      if ((digits[k] = hexDigit(text[k + 1])) < 0) return std::nullopt;
    }
    // Six digits are taken in pairs, "#336699" giving 3 * 16 + 3 = 51 for red; a single digit
    // stands for itself twice, so "#f80" gives 255, 136 and 0.
    auto channel = [&](int k) {
      return static_cast<uint8_t>(count == 6 ? digits[2 * k] * 16 + digits[2 * k + 1]
                                             : digits[k] * 17);
    };
    return Rgb{channel(0), channel(1), channel(2)};
  }
  for (const Named& named : kNames) {
    if (text == named.name) return named.rgb;
  }
  return std::nullopt;
}

// Commas inside quotes do not split. Empty entries are dropped, so the result may be empty, which
// applyDeclaration treats as no value.
std::vector<std::string> parseFontFamilies(std::string_view value) {
  std::vector<std::string> families;
  for (std::string_view part : splitOutside(value, ',')) {
    part = trimmed(part);
    if (part.empty()) continue;
    std::string family;
    if (isQuote(part[0])) {
      family = unquoted(part);
    } else {
      // Unquoted names keep their case; inner white space becomes one space.
      for (std::size_t i = 0; i < part.size(); ++i) {
        // part is trimmed, so its first byte is no space and family is not empty when back() is
        // called.
        if (!isSpace(part[i])) {
          family += part[i];
        } else if (family.back() != ' ') {
          family += ' ';
        }
      }
    }
    if (!family.empty()) families.push_back(std::move(family));
  }
  return families;
}

// A later declaration overwrites an earlier one only when its value parses: "color: red; color:
// foo" stays red.
void applyDeclaration(std::string_view declaration, CssStyle& style) {
  const std::size_t colon = findOutside(declaration, 0, ":");
  if (colon == npos) return;
  const std::string name = normalised(declaration.substr(0, colon));
  std::string_view value = trimmed(declaration.substr(colon + 1));
  const std::size_t bang = findOutside(value, 0, "!");
  if (bang != npos && normalised(value.substr(bang + 1)) == "important") {
    // Cut off so that the value parsers see "red" and not "red !important"; keyword is made
    // afterwards for the same reason.
    value = trimmed(value.substr(0, bang));
  }
  const std::string keyword = normalised(value);
  if (name == "font-size") {
    if (auto size = parseFontSize(value)) style.fontSize = size;
  } else if (name == "color") {
    if (auto color = parseColor(value)) style.color = color;
  } else if (name == "background-color") {
    if (auto color = parseColor(value)) style.backgroundColor = color;
  } else if (name == "font-family") {
    if (auto families = parseFontFamilies(value); !families.empty()) {
      style.fontFamilies = std::move(families);
    }
  } else if (name == "font-weight") {
    if (keyword == "bold" || keyword == "bolder" || keyword == "600" || keyword == "700" ||
        keyword == "800" || keyword == "900") {
      style.fontWeight = FontWeight::Bold;
    } else if (keyword == "normal" || keyword == "lighter" || keyword == "100" ||
               keyword == "200" || keyword == "300" || keyword == "400" || keyword == "500") {
      style.fontWeight = FontWeight::Normal;
    }
  } else if (name == "text-decoration") {
    if (keyword == "none") {
      style.textDecoration = TextDecoration::None;
    } else if (keyword == "underline") {
      style.textDecoration = TextDecoration::Underline;
    }
  } else if (name == "vertical-align") {
    static constexpr std::pair<const char*, VerticalAlign> kAligns[] = {
        {"baseline", VerticalAlign::Baseline}, {"top", VerticalAlign::Top},
        {"bottom", VerticalAlign::Bottom},     {"middle", VerticalAlign::Middle},
        {"sub", VerticalAlign::Sub},           {"super", VerticalAlign::Super},
    };
    for (const auto& [word, align] : kAligns) {
      if (keyword == word) style.verticalAlign = align;
    }
  }
}

// Copies only what from sets, so properties given by an earlier rule survive a later one that is
// silent about them.
void merge(CssStyle& into, const CssStyle& from) {
  if (from.fontSize) into.fontSize = from.fontSize;
  if (from.color) into.color = from.color;
  if (!from.fontFamilies.empty()) into.fontFamilies = from.fontFamilies;
  if (from.fontWeight) into.fontWeight = from.fontWeight;
  if (from.textDecoration) into.textDecoration = from.textDecoration;
  if (from.verticalAlign) into.verticalAlign = from.verticalAlign;
  if (from.backgroundColor) into.backgroundColor = from.backgroundColor;
}

}  // namespace

std::vector<CssRule> parseStyleSheet(std::string_view sheetText) {
  // The views below point into plain, so it must live until the loop is done; the rules own their
  // strings.
  const std::string plain = withoutComments(sheetText);
  const std::string_view sheet(plain);
  std::vector<CssRule> rules;
  std::size_t i = 0;
  while (i < sheet.size()) {
    while (i < sheet.size() && isSpace(sheet[i])) ++i;
    if (i == sheet.size()) break;
    // An at-rule ends at its ';' or with its block; a rule's prelude runs to its '{'.
    const bool atRule = sheet[i] == '@';
    const std::size_t stop = findOutside(sheet, i, atRule ? "{;" : "{}");
    if (stop == npos) break;   // a prelude without a block
    if (sheet[stop] != '{') {  // an at-rule statement such as @import, or junk before a '}'
      i = stop + 1;
      continue;
    }
    const std::string_view prelude = trimmed(sheet.substr(i, stop - i));
    // Counts nested braces, so an at-rule such as @media is passed over with the rules inside it.
    // In "h1{a:b}" stop is 2 and close is 6, so the block is the 3 bytes from position 3.
    const std::size_t close = blockEnd(sheet, stop);
    // A block that the sheet leaves open ends with the sheet.
    const std::string_view block = sheet.substr(stop + 1, close == npos ? npos : close - stop - 1);
    i = close == npos ? sheet.size() : close + 1;
    // A ';' in the prelude means that a stray statement ran into this rule; both are dropped
    // together.
    if (atRule || prelude.empty() || findOutside(prelude, 0, ";") != npos) continue;
    CssStyle style;
    for (std::string_view declaration : splitOutside(block, ';')) {
      applyDeclaration(declaration, style);
    }
    for (std::string_view selector : splitOutside(prelude, ',')) {
      std::string name = normalised(selector);
      if (!name.empty()) rules.push_back(CssRule{std::move(name), style});
    }
  }
  return rules;
}

// Compares whole selectors, so "a" does not pick up the rules of "a:hover". A selector without a
// rule gives a style with nothing set.
CssStyle styleFor(const std::vector<CssRule>& rules, std::string_view selector) {
  const std::string wanted = normalised(selector);
  CssStyle style;
  for (const CssRule& rule : rules) {
    if (rule.selector == wanted) merge(style, rule.style);
  }
  return style;
}

}  // namespace vorlix
