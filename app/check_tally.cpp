#include "app/check_tally.h"

#include <utility>

#include "app/check_summary.h"
#include "base/text.h"

namespace vorlix {
namespace {

bool sameHex(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

CheckTally::Row& CheckTally::rowOf(int row) {
  const auto [at, made] = rows_.try_emplace(row);
  if (made) ++counts_[static_cast<int>(Verdict::None)];
  return at->second;
}

CheckTally::Verdict CheckTally::listed(int row, DigestKind kind, std::string hex,
                                       std::string_view cell) {
  Row& of = rowOf(row);
  of.listed.push_back({kind, std::move(hex)});
  if (isDigestText(kind, cell)) of.known[static_cast<int>(kind)] = std::string(cell);
  return judge(of);
}

std::optional<CheckTally::Verdict> CheckTally::digestKnown(int row, DigestKind kind,
                                                           std::string_view cell) {
  const auto found = rows_.find(row);
  if (found == rows_.end()) return std::nullopt;
  found->second.known[static_cast<int>(kind)] = std::string(cell);
  return judge(found->second);
}

CheckTally::Verdict CheckTally::unread(int row) {
  Row& of = rowOf(row);
  of.unread = true;
  return judge(of);
}

CheckTally::Verdict CheckTally::judge(Row& row) {
  Verdict verdict = Verdict::Matches;
  if (row.unread) {
    verdict = Verdict::Unread;
  } else {
    for (const Listed& listed : row.listed) {
      const std::string& own = row.known[static_cast<int>(listed.kind)];
      if (own.empty()) {
        verdict = Verdict::None;
      } else if (!sameHex(own, listed.hex)) {
        verdict = Verdict::Differs;
        break;
      }
    }
  }
  --counts_[static_cast<int>(row.verdict)];
  ++counts_[static_cast<int>(verdict)];
  row.verdict = verdict;
  return verdict;
}

std::string CheckTally::text() const {
  if (rows_.empty()) return {};
  return checkSummaryText(counts_[static_cast<int>(Verdict::Matches)],
                          counts_[static_cast<int>(Verdict::Differs)],
                          counts_[static_cast<int>(Verdict::Unread)], malformed_);
}

}  // namespace vorlix
