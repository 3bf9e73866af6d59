#include "app/result_rows.h"

#include <algorithm>
#include <cstring>

#include "app/row_store.h"

namespace vorlix {
namespace {

bool isAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

}  // namespace

void ChangedRows::add(int row) {
  first = std::min(first, row);
  last = std::max(last, row);
}

void ChangedRows::add(const ChangedRows& rows) {
  if (rows.empty()) return;
  add(rows.first);
  add(rows.last);
}

bool operator==(const Tallies& a, const Tallies& b) {
  return a.named == b.named && a.matching == b.matching && a.differing == b.differing &&
         a.missing == b.missing && a.unreadable == b.unreadable && a.malformed == b.malformed &&
         a.emptyLists == b.emptyLists && a.clipboardDigests == b.clipboardDigests &&
         a.marked == b.marked && a.anyRead == b.anyRead;
}

ResultRows::ResultRows(IsLeadByte isLead) : isLead_(isLead), arena_(std::make_unique<RowArena>()) {}
ResultRows::~ResultRows() = default;

StoredRow* ResultRows::at(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= count_) return nullptr;
  const auto index = static_cast<std::size_t>(row);
  return &chunks_[index / kRowsAChunk][index % kRowsAChunk];
}

StoredRow& ResultRows::added() {
  if (count_ % kRowsAChunk == 0) chunks_.emplace_back(new StoredRow[kRowsAChunk]);
  ++count_;
  return *at(static_cast<int>(count_) - 1);
}

ChangedRows ResultRows::apply(Batch& batch, const BatchReport& report) {
  ChangedRows changed;
  if (const auto* file = std::get_if<FileListed>(&report)) {
    batch.rows_.push_back(static_cast<std::uint32_t>(count_));
    listed(added(), *file);
    changed.add(static_cast<int>(count_) - 1);
  } else if (const auto* fileRead = std::get_if<FileRead>(&report)) {
    if (fileRead->file >= batch.rows_.size()) return changed;
    const auto row = static_cast<int>(batch.rows_[fileRead->file]);
    read(*at(row), *fileRead);
    changed.add(row);
  }
  return changed;
}

void ResultRows::listed(StoredRow& row, const FileListed& file) {
  const std::u16string path = utf16Of(file.path);
  const bool ascii = isAscii(path);
  const bool textIsPath = ascii && file.text.size() == path.size() &&
                          std::equal(path.begin(), path.end(), file.text.begin());
  row.pathUnits = static_cast<std::uint32_t>(path.size());
  row.textBytes = textIsPath ? 0 : static_cast<std::uint32_t>(file.text.size());
  const std::size_t pathBytes = path.size() * (ascii ? 1 : 2);
  row.path = arena_->take(pathBytes + row.textBytes);
  if (ascii) {
    std::transform(path.begin(), path.end(), row.path,
                   [](char16_t c) { return static_cast<std::uint8_t>(c); });
  } else {
    std::memcpy(row.path, path.data(), pathBytes);
  }
  if (!textIsPath) std::memcpy(row.path + pathBytes, file.text.data(), file.text.size());
  row.set(StoredRow::kWidePath, !ascii);
  row.set(StoredRow::kOwnText, !textIsPath);
  row.set(StoredRow::kFound, file.found);
  row.size = file.size;
  row.modified = packed(file.modified);
}

void ResultRows::read(StoredRow& row, const FileRead& read) {
  const Verdict before = row.verdict;
  const bool named = row.has(StoredRow::kNamed);
  if (read.unread) {
    // Also a file read before, then read again for a kind a list gives, and gone or locked now.
    if (row.has(StoredRow::kMarked)) {
      row.set(StoredRow::kMarked, false);
      --tallies_.marked;
    }
    row.state = *read.unread == Unread::Missing      ? StoredRow::State::Missing
                : *read.unread == Unread::OpenFailed ? StoredRow::State::OpenFailed
                                                     : StoredRow::State::ReadFailed;
    row.set(StoredRow::kNamed, true);
  }
  if (!read.digests.empty() && row.state == StoredRow::State::InWork)
    ownDigests(row, read.digests, read.listed.empty() ? nullptr : &read.listed.front());
  else if (!read.digests.empty() && row.state == StoredRow::State::Read)
    moreDigests(row, read.digests);
  for (const Digest& listed : read.listed) judge(row, listed);
  tallies_.malformed += read.malformed;
  if (read.noEntries) row.set(StoredRow::kEmptyList, true);
  settle(row);
  if (row.has(StoredRow::kNamed) && !named) ++tallies_.named;
  std::size_t* const counts[] = {nullptr,           &tallies_.matching,   &tallies_.differing,
                                 &tallies_.missing, &tallies_.unreadable, &tallies_.emptyLists};
  if (counts[static_cast<int>(before)]) --*counts[static_cast<int>(before)];
  if (counts[static_cast<int>(row.verdict)]) ++*counts[static_cast<int>(row.verdict)];
}

void ResultRows::ownDigests(StoredRow& row, const std::vector<Digest>& digests,
                            const Digest* listed) {
  for (const Digest& digest : digests) row.kinds |= 1 << static_cast<int>(digest.kind);
  const std::size_t own = row.ownBytes();
  const bool comesWith = !row.listedKind && listed;  // kept in the same block from the start
  const std::size_t kept = row.listedKind ? digestBytesOf(DigestKind(row.listedKind - 1))
                           : comesWith    ? listed->size()
                                          : 0;
  std::uint8_t* const block = arena_->take(own + kept);
  if (row.listedKind) std::memcpy(block + own, row.digests, kept);
  if (comesWith) {
    std::memcpy(block + own, listed->data(), kept);
    row.listedKind = static_cast<std::uint8_t>(1 + static_cast<int>(listed->kind));
  }
  row.digests = block;
  for (const Digest& digest : digests)
    std::memcpy(block + row.offsetOf(digest.kind), digest.data(), digest.size());
  row.state = StoredRow::State::Read;
  tallies_.anyRead = true;
  if (matchesClipboard(row)) {
    row.set(StoredRow::kMarked, true);
    ++tallies_.marked;
  }
  compareKept(row);
}

void ResultRows::moreDigests(StoredRow& row, const std::vector<Digest>& digests) {
  // Kinds of a file read again: its digests are laid out anew, each old one where its kind now
  // puts it, the listed digest kept after them all.
  StoredRow before = row;
  for (const Digest& digest : digests) row.kinds |= 1 << static_cast<int>(digest.kind);
  const std::size_t own = row.ownBytes(), ownBefore = before.ownBytes();
  const std::size_t kept =
      row.listedKind ? digestBytesOf(static_cast<DigestKind>(row.listedKind - 1)) : 0;
  std::uint8_t* const block = arena_->take(own + kept);
  for (int k = 0; k < kDigestKindCount; ++k) {
    const auto kind = static_cast<DigestKind>(k);
    if (before.hasKind(kind))
      std::memcpy(block + row.offsetOf(kind), before.digests + before.offsetOf(kind),
                  digestBytesOf(kind));
  }
  if (kept) std::memcpy(block + own, before.digests + ownBefore, kept);
  row.digests = block;
  for (const Digest& digest : digests)
    std::memcpy(block + row.offsetOf(digest.kind), digest.data(), digest.size());
  compareKept(row);
}

ChangedRows ResultRows::apply(DigestSet clipboard) {
  ChangedRows changed;
  clipboard_ = std::move(clipboard);
  tallies_.clipboardDigests = clipboard_.size();
  for (std::size_t i = 0; i < count_; ++i) {
    StoredRow& row = *at(static_cast<int>(i));
    const bool match = matchesClipboard(row);
    if (match == row.has(StoredRow::kMarked)) continue;
    row.set(StoredRow::kMarked, match);
    tallies_.marked = match ? tallies_.marked + 1 : tallies_.marked - 1;
    changed.add(static_cast<int>(i));
  }
  return changed;
}

bool ResultRows::matchesClipboard(const StoredRow& row) const {
  if (clipboard_.empty() || row.state != StoredRow::State::Read) return false;
  for (int k = 0; k < kShownKindCount; ++k) {
    const auto kind = static_cast<DigestKind>(k);
    if (!row.hasKind(kind)) continue;
    Digest digest;
    digest.kind = kind;
    std::memcpy(digest.bytes.data(), row.digests + row.offsetOf(kind), digest.size());
    if (clipboard_.holds(digest)) return true;
  }
  return false;
}

Verdict ResultRows::verdict(int row) const {
  const StoredRow* of = at(row);
  return of ? of->verdict : Verdict::None;
}

bool ResultRows::marked(int row) const {
  const StoredRow* of = at(row);
  return of && of->has(StoredRow::kMarked);
}

bool ResultRows::isRead(int row) const {
  const StoredRow* of = at(row);
  return of && of->state == StoredRow::State::Read;
}

}  // namespace vorlix
