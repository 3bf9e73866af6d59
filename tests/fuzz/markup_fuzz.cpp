// libFuzzer target: the markup parser and the line layout on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "windows/markup.h"
#include "windows/page_layout.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

std::string withoutSpaces(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the width of the area, the rest is the page.
  const int width = size > 0 ? data[0] : 0;
  const std::string markup(reinterpret_cast<const char*>(data) + (size > 0), size - (size > 0));
  const std::vector<vorlix::MarkupRun> runs = vorlix::parseMarkup(markup);
  std::string parsedText;
  for (const vorlix::MarkupRun& run : runs) {
    check(run.lineBreak ? run.text.empty() : !run.text.empty());
    check((run.link >= 0) || run.href.empty());
    parsedText += run.text;
  }

  // Not additive on purpose, and different for bold and link text.
  const vorlix::MeasureText measure = [](std::string_view bytes, vorlix::RunStyle style) {
    const int first = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % 5;
    return vorlix::Extent{static_cast<int>(bytes.size()) * 4 + first + style.bold,
                          10 + style.bold * 3 + style.link};
  };
  const vorlix::PageLayout page =
      vorlix::layOutPage(runs, measure, vorlix::Box{3, 5, 3 + width, 99});
  std::string placedText;
  int top = 5;
  for (const vorlix::PlacedLine& line : page.lines) {
    check(line.box.top == top && line.box.bottom >= line.box.top);
    top = line.box.bottom;
    int x = 3;
    for (const vorlix::PlacedRun& run : line.runs) {
      check(!run.text.empty() && run.box.left == x && run.box.bottom == line.box.bottom);
      x = run.box.right;
      placedText += run.text;
      const vorlix::PlacedRun* hit = vorlix::linkAt(page, run.box.left, run.box.top);
      check(run.link < 0 || run.box.top == run.box.bottom || (hit && hit->link == run.link));
    }
  }
  // Only the spaces that would start a wrapped line are dropped.
  check(withoutSpaces(placedText) == withoutSpaces(parsedText));
  return 0;
}
