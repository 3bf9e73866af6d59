// What the status bar says about a checked checksum file.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "app/result_rows.h"

namespace vorlix {

// "校验：N 个相符，M 个不符，K 个缺失或无法读取", and "，L 行无法识别" after it when lines of the
// file were not understood; GBK.
std::string checkSummaryText(std::size_t matching, std::size_t differing, std::size_t missing,
                             std::size_t malformed);

// The pane that holds both: the check's text, two spaces, the clipboard's (digestPaneText);
// either alone when the other is empty.
std::string checkAndClipboardPaneText(std::string_view checkText, std::string_view clipboardText);

// The pane as the rows' tallies have it: the check's text once a list names a row (the missing
// and the unreadable counted together), the clipboard's once a row has its digests.
std::string tallyPaneText(const Tallies& tallies);

}  // namespace vorlix
