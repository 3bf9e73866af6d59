// What checksum lists say of the table's rows against the rows' own digests: each row's verdict,
// and the counts that the status bar tells.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/vocabulary.h"

namespace vorlix {

class CheckTally {
 public:
  enum class Verdict {
    None,     // no list names the row's file, or its digests are still to come
    Matches,  // every digest the lists give is the row's own, ignoring case
    Differs,  // one is not
    Unread,   // the file is missing, a folder, or could not be read
  };

  // Each gives the row's verdict after the change. A list names the row's file with this digest;
  // the row's cell of that kind as it stands now.
  Verdict listed(int row, DigestKind kind, std::string hex, std::string_view cell);
  // A digest cell of the row was set; nothing for a row that no list names.
  std::optional<Verdict> digestKnown(int row, DigestKind kind, std::string_view cell);
  Verdict unread(int row);
  void malformed(std::size_t lines) { malformed_ += lines; }

  // The table holds rows that lists name.
  bool any() const { return !rows_.empty(); }
  // "校验：N 个相符，M 个不符，K 个缺失或无法读取" (and the lines not understood), or empty.
  std::string text() const;

 private:
  struct Listed {
    DigestKind kind;
    std::string hex;
  };
  struct Row {
    std::vector<Listed> listed;
    std::array<std::string, kDigestKindCount> known;  // the row's own digests
    bool unread = false;
    Verdict verdict = Verdict::None;
  };
  Row& rowOf(int row);
  Verdict judge(Row& row);

  std::unordered_map<int, Row> rows_;
  std::size_t counts_[4] = {};  // rows of each verdict
  std::size_t malformed_ = 0;
};

}  // namespace vorlix
