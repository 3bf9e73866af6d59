#include "app/check_summary.h"

#include "app/clipboard_digests.h"
#include "app/texts.h"

namespace vorlix {

std::string checkSummaryText(std::size_t matching, std::size_t differing, std::size_t missing,
                             std::size_t malformed) {
  std::string text = kCheckBefore + std::to_string(matching) + kCheckMatching +
                     std::to_string(differing) + kCheckDiffering + std::to_string(missing) +
                     kCheckMissing;
  if (malformed > 0)
    text += kCheckMalformedBefore + std::to_string(malformed) + kCheckMalformedAfter;
  return text;
}

std::string checkAndClipboardPaneText(std::string_view checkText, std::string_view clipboardText) {
  std::string text(checkText);
  if (!text.empty() && !clipboardText.empty()) text += "  ";
  text += clipboardText;
  return text;
}

std::string tallyPaneText(const Tallies& tallies) {
  const std::string check =
      tallies.named == 0
          ? std::string()
          : checkSummaryText(tallies.matching, tallies.differing,
                             tallies.missing + tallies.unreadable, tallies.malformed);
  return checkAndClipboardPaneText(
      check, tallies.anyRead ? digestPaneText(tallies.clipboardDigests, tallies.marked) : "");
}

}  // namespace vorlix
