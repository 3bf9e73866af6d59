// Places the runs of a page on lines against a text-measuring callback, and finds the link
// under a point.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/markup.h"

namespace vorlix {

struct RunStyle {
  bool bold = false;
  bool link = false;
  bool operator==(const RunStyle& other) const { return bold == other.bold && link == other.link; }
};

struct Extent {
  int width = 0;
  int height = 0;
};

// Width and height of some bytes drawn in a style; called with " " for the height of an empty
// line.
using MeasureText = std::function<Extent(std::string_view bytes, RunStyle style)>;

// Half-open: left and top belong to the box, right and bottom do not.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct PlacedRun {
  std::string text;
  RunStyle style;
  int link = -1;  // as in MarkupRun
  std::string href;
  Box box;  // the run's own extent, standing on the line's bottom
};

struct PlacedLine {
  std::vector<PlacedRun> runs;
  Box box;  // from the area's left edge to its right edge
};

struct PageLayout {
  std::vector<PlacedLine> lines;
};

// Lines end at every <br>, and where the next character would cross the area's right edge (never
// inside a two-byte character; a line holds at least one character). A wrapped line drops the
// spaces it would start with. The page starts at the area's top left and may run past its bottom.
PageLayout layOutPage(const std::vector<MarkupRun>& runs, const MeasureText& measure,
                      const Box& area);

// The run of a link under the point, or null.
const PlacedRun* linkAt(const PageLayout& page, int x, int y);

}  // namespace vorlix
