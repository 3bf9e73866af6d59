#include "windows/page_style.h"

#include <algorithm>

namespace vorlix {

PageStyle pageStyleOf(std::string_view sheet) {
  const std::vector<CssRule> rules = parseStyleSheet(sheet);
  const CssStyle body = styleFor(rules, "body");
  const CssStyle link = styleFor(rules, "a:link");
  const CssStyle hover = styleFor(rules, "a:hover");
  PageStyle style;
  style.fontFamilies = body.fontFamilies;
  if (body.fontSize) {
    style.points = body.fontSize->unit == FontSize::Unit::Points
                       ? body.fontSize->value
                       : style.points * body.fontSize->value / 100;
  }
  style.points = std::clamp(style.points, 1.0, 200.0);
  style.text = body.color.value_or(style.text);
  style.link = link.color.value_or(style.link);
  style.hover = hover.color.value_or(style.link);
  style.linkUnderlined =
      link.textDecoration.value_or(TextDecoration::Underline) == TextDecoration::Underline;
  style.hoverUnderlined = hover.textDecoration ? *hover.textDecoration == TextDecoration::Underline
                                               : style.linkUnderlined;
  return style;
}

}  // namespace vorlix
