// What the progress window and the status bar's first pane show of where a batch stands.
#pragma once
#include <optional>
#include <string>

#include "engine/batch_host.h"

namespace vorlix {

struct ShownProgress {
  int batch = 0;            // the upper bar: the share of the members started
  std::optional<int> file;  // the lower bar; none: it stays where the last file left it
  std::string step;         // the step label's text, which pane 0 shows too
};

// Whether it sets the lower bar: a file's first progress, its step shown before any piece is
// read, leaves the bar where the file before it left it.
bool movesFileBar(const Progress& now);

// Percentages are divided first and truncated toward zero, so member 29 of 100 shows 28. Every
// piece weighs a whole kPieceSize, so a short last piece passes 100, which the bar shows full.
// While the file is read the step is its MD5's; once its digests are in, its SHA-1's, with the
// bar full (empty for a file of no bytes).
ShownProgress shownProgress(const Progress& now);

}  // namespace vorlix
