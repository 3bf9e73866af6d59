#include "app/row_mark.h"

#include "app/texts.h"

namespace vorlix {

RowMark rowMark(Verdict verdict, bool marked) {
  switch (verdict) {
    case Verdict::Matches:
      return {MarkImage::Check, kMarkMatches};
    case Verdict::Differs:
      return {MarkImage::Cross, kMarkDiffers};
    case Verdict::Unreadable:
    case Verdict::EmptyList:  // a list with no entry line: nothing in it could be read
      return {MarkImage::Cross, kMarkUnreadable};
    case Verdict::Missing:
      return {MarkImage::Neutral, kMarkMissing};
    case Verdict::None:
      break;
  }
  if (marked) return {MarkImage::Check, kMarkMatches};
  return {};
}

}  // namespace vorlix
