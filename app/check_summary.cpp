#include "app/check_summary.h"

#include "app/clipboard_digests.h"
#include "app/texts.h"

namespace vorlix {
namespace {

void addCount(std::string& text, std::size_t count, const char* words) {
  if (count > 0) text += kCheckNext + std::to_string(count) + words;
}

}  // namespace

std::string checkSummaryText(const CheckCounts& counts) {
  std::string text = kCheckBefore + std::to_string(counts.matching) + kCheckMatching;
  addCount(text, counts.differing, kCheckDiffering);
  addCount(text, counts.unreadable, kCheckUnreadable);
  addCount(text, counts.missing, kCheckMissing);
  addCount(text, counts.malformed, kCheckMalformed);
  return text;
}

std::string noEntriesText(std::size_t malformed) {
  std::string text = std::string(kCheckBefore) + kCheckNoEntries;
  addCount(text, malformed, kCheckMalformed);
  return text;
}

std::string checkAndClipboardPaneText(std::string_view checkText, std::string_view clipboardText) {
  std::string text(checkText);
  if (!text.empty() && !clipboardText.empty()) text += "  ";
  text += clipboardText;
  return text;
}

std::string tallyPaneText(const Tallies& tallies) {
  // A list with no entry beside lists that have some: the counts tell, its lines among the
  // malformed, and its row is red.
  const std::string check =
      tallies.named > 0 ? checkSummaryText({tallies.matching, tallies.differing, tallies.unreadable,
                                            tallies.missing, tallies.malformed})
      : tallies.emptyLists > 0 ? noEntriesText(tallies.malformed)
                               : std::string();
  return checkAndClipboardPaneText(
      check, tallies.anyRead ? digestPaneText(tallies.clipboardDigests, tallies.marked) : "");
}

}  // namespace vorlix
