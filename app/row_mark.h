// The mark a judged row carries before its name, so that a verdict is not told by colour alone.
#pragma once
#include "app/result_rows.h"

namespace vorlix {

// The marks' images, as the list's state image indices (0 is none).
enum class MarkImage : int { None = 0, Check = 1, Cross = 2, Neutral = 3 };

struct RowMark {
  MarkImage image = MarkImage::None;
  const char* meaning = "";  // its tip, GBK; empty without a mark
};

// A checksum list's verdict decides; a row no list judged carries a check when the clipboard
// holds one of its digests.
RowMark rowMark(Verdict verdict, bool marked);

}  // namespace vorlix
