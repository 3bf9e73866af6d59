// What the status bar says about a checked checksum file.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "app/result_rows.h"

namespace vorlix {

// The counts of a check, each of rows but the last.
struct CheckCounts {
  std::size_t matching = 0, differing = 0, unreadable = 0, missing = 0;
  std::size_t malformed = 0;  // lines of the lists that were no entry
};

// "校验：N 个相符", then "，M 个不符", "，R 个无法读取", "，K 个未找到" and "，L 行无法识别" for
// the counts that are not zero; GBK.
std::string checkSummaryText(const CheckCounts& counts);

// "校验：没有可识别的校验行", and "，L 行无法识别" when the lists had such lines; GBK.
std::string noEntriesText(std::size_t malformed);

// The pane that holds both: the check's text, two spaces, the clipboard's (digestPaneText);
// either alone when the other is empty.
std::string checkAndClipboardPaneText(std::string_view checkText, std::string_view clipboardText);

// The pane as the rows' tallies have it: the check's text once a list names a row, or once a
// list that holds no entry was read; the clipboard's once a row has its digests.
std::string tallyPaneText(const Tallies& tallies);

}  // namespace vorlix
