#include "app/batch_progress.h"

#include <limits>

#include "app/texts.h"
#include "engine/batch.h"

namespace vorlix {
namespace {

// part / whole * 100, divided first and truncated toward zero; kept inside int for the bar.
int percent(double part, double whole) {
  const double value = part / whole * 100.0;
  if (!(value > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(value < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

}  // namespace

bool movesFileBar(const Progress& now) { return now.hashed || now.pieces > 0; }

ShownProgress shownProgress(const Progress& now) {
  ShownProgress shown;
  shown.batch = now.members == 0
                    ? 0
                    : percent(static_cast<double>(now.member), static_cast<double>(now.members));
  if (now.hashed) {
    shown.file = now.pieces > 0 ? 100 : 0;
  } else if (movesFileBar(now)) {
    shown.file = now.size == 0 ? 0
                               : percent(static_cast<double>(now.pieces) * double(kPieceSize),
                                         static_cast<double>(now.size));
  }
  shown.step = (now.hashed ? kSha1Step : kMd5Step) + now.text;
  return shown;
}

}  // namespace vorlix
