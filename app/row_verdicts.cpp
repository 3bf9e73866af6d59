// What the checksum lists make of a result row: each digest they give compared with its own,
// the one kept to show, and the row's verdict.
#include <cstring>

#include "app/result_rows.h"
#include "app/row_store.h"

namespace vorlix {

void ResultRows::compareKept(StoredRow& row) {
  // A listed digest kept before its own digest of that kind came is compared now.
  if (!row.has(StoredRow::kKeptWaits)) return;
  const auto kind = static_cast<DigestKind>(row.listedKind - 1);
  if (!row.hasKind(kind)) return;
  row.set(StoredRow::kKeptWaits, false);
  --row.waiting;
  if (std::memcmp(row.digests + row.offsetOf(kind), row.digests + row.ownBytes(),
                  digestBytesOf(kind)) != 0)
    row.set(StoredRow::kDiffers, true);
}

void ResultRows::judge(StoredRow& row, const Digest& listed) {
  row.set(StoredRow::kNamed, true);
  if (row.state == StoredRow::State::Read && row.hasKind(listed.kind)) {
    if (row.equals(listed, row.offsetOf(listed.kind))) {
      if (!row.listedKind) keepListed(row, listed);
      return;
    }
    // The first digest that is not its own is the one kept.
    if (!row.has(StoredRow::kDiffers)) keepListed(row, listed);
    row.set(StoredRow::kDiffers, true);
    return;
  }
  // Not to be compared yet, or never where the row lacks that kind.
  if (row.waiting < UINT8_MAX) ++row.waiting;
  if (!row.listedKind) {
    keepListed(row, listed);
    row.set(StoredRow::kKeptWaits, true);
  } else if (row.has(StoredRow::kKeptWaits) &&
             row.listedKind == 1 + static_cast<int>(listed.kind) &&
             !row.equals(listed, row.ownBytes())) {
    row.set(StoredRow::kDiffers, true);  // two digests of one kind cannot both be its own
  }
}

void ResultRows::keepListed(StoredRow& row, const Digest& listed) {
  const std::size_t own = row.ownBytes();
  if (row.listedKind != 1 + static_cast<int>(listed.kind)) {
    std::uint8_t* const block = arena_->take(own + listed.size());
    if (own) std::memcpy(block, row.digests, own);
    row.digests = block;
    row.listedKind = static_cast<std::uint8_t>(1 + static_cast<int>(listed.kind));
  }
  std::memcpy(row.digests + own, listed.data(), listed.size());
}

void ResultRows::settle(StoredRow& row) {
  switch (row.state) {
    case StoredRow::State::Missing:
      row.verdict = Verdict::Missing;
      return;
    case StoredRow::State::OpenFailed:
    case StoredRow::State::ReadFailed:
      row.verdict = Verdict::Unreadable;
      return;
    default:
      break;
  }
  row.verdict = row.has(StoredRow::kDiffers)     ? Verdict::Differs
                : row.waiting > 0                ? Verdict::None
                : row.listedKind                 ? Verdict::Matches
                : row.has(StoredRow::kEmptyList) ? Verdict::EmptyList
                                                 : Verdict::None;
}

}  // namespace vorlix
