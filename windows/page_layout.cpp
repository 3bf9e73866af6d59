/*
 * Places runs into lines by measuring text through a callback, and finds the link under a point in
 * the result. LineBuilder fills a line from left to right; finishLine sets the vertical positions
 * once the heights are known, then moves top_ down and x_ back to the left edge. A long run is cut
 * between characters, not words, and its pieces carry the run's style, link and href, so linkAt
 * can answer from any of them. finish moves the page out and must be the last call.
 */
#include "windows/page_layout.h"

#include <algorithm>
#include <cstddef>

#include "base/text.h"

namespace vorlix {
namespace {

// Bounds on what a measuring callback may report, and on how far down lines are placed, so
// that no sum of them can overflow.
constexpr int kMaxExtent = 1 << 15;
constexpr int kMaxTop = 1 << 30;

class LineBuilder {
 public:
  LineBuilder(const MeasureText& measure, const Box& area) : measure_(measure) {
    area_.left = std::clamp(area.left, -kMaxTop, kMaxTop);
    area_.top = std::clamp(area.top, -kMaxTop, kMaxTop);
    // Clamped against the already clamped left, so a reversed area becomes one of zero width.
    area_.right = std::clamp(area.right, area_.left, kMaxTop);
    area_.bottom = std::clamp(area.bottom, area_.top, kMaxTop);
    top_ = area_.top;
    x_ = area_.left;
    emptyHeight_ = measured(" ", RunStyle{}).height;
  }

  void add(const MarkupRun& run) {
    const std::string_view text(run.text);
    const RunStyle style{run.bold, run.link >= 0};
    std::size_t pos = 0;
    while (pos < text.size() && !full()) {
      // Spaces that fall at a wrap are dropped, but only there: wrapped_ is false on the first
      // line and after a line break.
      if (wrapped_ && line_.runs.empty()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        if (pos == text.size()) break;
      }
      const std::string_view rest = text.substr(pos);
      std::size_t take = fitting(rest, style);
      if (take == 0 && !line_.runs.empty()) {
        finishLine(true);
        continue;
      }
      // On an empty line even a character wider than the area is placed, or pos would never
      // advance.
      if (take == 0) take = gbkCharLength(rest, 0);
      const std::string_view piece = rest.substr(0, take);
      const Extent extent = measured(piece, style);
      PlacedRun placed;
      placed.text = std::string(piece);
      placed.style = style;
      placed.link = run.link;
      placed.href = run.href;
      // The height waits in bottom, with top at 0, until finishLine knows where the line lies.
      placed.box = Box{x_, 0, x_ + extent.width, extent.height};
      line_.runs.push_back(std::move(placed));
      x_ = std::min(x_ + extent.width, area_.right + kMaxExtent);
      pos += take;
      if (pos < text.size()) finishLine(true);
    }
  }

  void lineBreak() {
    if (!full()) finishLine(false);
  }

  PageLayout finish() {
    // A line break at the very end has closed its line already, so no empty line is added after
    // it.
    if (!line_.runs.empty() && !full()) finishLine(false);
    return std::move(page_);
  }

 private:
  Extent measured(std::string_view bytes, RunStyle style) const {
    Extent extent = measure_(bytes, style);
    extent.width = std::clamp(extent.width, 0, kMaxExtent);
    extent.height = std::clamp(extent.height, 0, kMaxExtent);
    return extent;
  }

  bool full() const { return top_ > kMaxTop; }

  // Bytes of the longest prefix of whole characters that still fits on the line. Galloping keeps
  // the measured prefixes within twice the line's length however long the run is.
  std::size_t fitting(std::string_view text, RunStyle style) const {
    const int room = area_.right - x_;
    if (room <= 0) return 0;
    std::vector<std::size_t> ends;  // ends[k]: bytes of the first k + 1 characters
    auto extendTo = [&](std::size_t count) {
      while (ends.size() < count) {
        const std::size_t at = ends.empty() ? 0 : ends.back();
        if (at >= text.size()) return;
        ends.push_back(at + gbkCharLength(text, at));
      }
    };
    auto fits = [&](std::size_t count) {
      return measured(text.substr(0, ends[count - 1]), style).width <= room;
    };
    // The search needs widths that do not shrink as characters are added. With 5 of 20 fitting, 1,
    // 2 and 4 fit and 8 does not; then 6 fails and 5 fits, so the end of the fifth is returned.
    std::size_t low = 0;   // the first low characters fit
    std::size_t high = 1;  // the first high characters do not, once found
    while (true) {
      extendTo(high);
      if (ends.size() < high) {  // the whole text is shorter than high characters
        high = ends.size();
        if (fits(high)) return ends[high - 1];
        break;
      }
      if (!fits(high)) break;
      low = high;
      high *= 2;
    }
    while (high - low > 1) {
      const std::size_t mid = low + (high - low) / 2;
      (fits(mid) ? low : high) = mid;
    }
    return low == 0 ? 0 : ends[low - 1];
  }

  void finishLine(bool wrapped) {
    // A line without runs, as between two line breaks in a row, is as tall as a plain space.
    int height = line_.runs.empty() ? emptyHeight_ : 0;
    for (const PlacedRun& run : line_.runs) height = std::max(height, run.box.bottom);
    for (PlacedRun& run : line_.runs) {
      const int runHeight = run.box.bottom;
      // Runs share their bottom edge: heights 12 and 20 at top_ 100 give a line from 100 to 120,
      // and the shorter run starts at 108.
      run.box.top = top_ + height - runHeight;
      run.box.bottom = top_ + height;
    }
    line_.box = Box{area_.left, top_, area_.right, top_ + height};
    page_.lines.push_back(std::move(line_));
    line_ = PlacedLine{};
    top_ += height;
    x_ = area_.left;
    wrapped_ = wrapped;
  }

  const MeasureText& measure_;
  Box area_;
  PageLayout page_;
  PlacedLine line_;
  int top_ = 0;
  int x_ = 0;
  int emptyHeight_ = 0;
  bool wrapped_ = false;
};

}  // namespace

PageLayout layOutPage(const std::vector<MarkupRun>& runs, const MeasureText& measure,
                      const Box& area) {
  LineBuilder builder(measure, area);
  for (const MarkupRun& run : runs) {
    if (run.lineBreak) {
      builder.lineBreak();
    } else {
      builder.add(run);
    }
  }
  return builder.finish();
}

// The pointer goes into page and holds only while page lives unchanged; null means no link at that
// point.
const PlacedRun* linkAt(const PageLayout& page, int x, int y) {
  for (const PlacedLine& line : page.lines) {
    if (y < line.box.top || y >= line.box.bottom) continue;
    for (const PlacedRun& run : line.runs) {
      if (run.link >= 0 && run.box.contains(x, y)) return &run;
    }
  }
  return nullptr;
}

}  // namespace vorlix
