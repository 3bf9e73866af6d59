// The table's rows as values: what the batches' workers found of each file, what checksum lists
// say of it, and whether the clipboard holds one of its digests. A report or a clipboard change
// changes them and tells which rows changed; the counts that the status bar tells change with
// the row that changed. Cell texts are made only when the list draws a cell or an export reads
// it.
#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/clipboard_digests.h"
#include "base/text.h"
#include "base/vocabulary.h"
#include "engine/batch_host.h"

namespace vorlix {

struct StoredRow;
class RowArena;

// What the checksum lists made of a row.
enum class Verdict : std::uint8_t {
  None,        // no list names the row's file, or a digest it gives is still to be compared
  Matches,     // every digest the lists give is the row's own
  Differs,     // one is not
  Missing,     // a list names the file, and it is not there or is a folder
  Unreadable,  // a list names the file, and it could not be read whole
  EmptyList,   // the file can only be a checksum list by its name, and holds no entry
};

// The rows a change touched, first to last; none when first > last.
struct ChangedRows {
  int first = INT_MAX, last = -1;
  bool empty() const { return first > last; }
  void add(int row);
  void add(const ChangedRows& rows);
};

// What the status bar's second pane tells.
struct Tallies {
  std::size_t named = 0;  // rows that checksum lists name
  std::size_t matching = 0, differing = 0, missing = 0, unreadable = 0;
  std::size_t malformed = 0;   // lines of lists that were no entry
  std::size_t emptyLists = 0;  // rows of lists that hold no entry
  std::size_t clipboardDigests = 0;
  std::size_t marked = 0;  // rows one of whose digests the clipboard holds
  bool anyRead = false;    // a row has its digests: until then, the clipboard's count waits
  friend bool operator==(const Tallies& a, const Tallies& b);
  friend bool operator!=(const Tallies& a, const Tallies& b) { return !(a == b); }
};

class ResultRows {
 public:
  // isLead: of the code page of the rows' texts, whose last component is the Name.
  explicit ResultRows(IsLeadByte isLead);
  ~ResultRows();
  ResultRows(const ResultRows&) = delete;
  ResultRows& operator=(const ResultRows&) = delete;

  // The rows of one batch's files by the batch's numbers; each batch's own, for as long as it
  // runs.
  class Batch {
    friend ResultRows;
    std::vector<std::uint32_t> rows_;
  };

  // A report of a batch's worker: a file listed adds a row, a file read changes its row. The
  // other reports change no row.
  ChangedRows apply(Batch& batch, const BatchReport& report);
  // The clipboard's digests, now: every row is marked anew.
  ChangedRows apply(DigestSet clipboard);
  const DigestSet& clipboard() const { return clipboard_; }

  int rowCount() const { return static_cast<int>(count_); }
  // A cell as the list shows it, in the code page; empty outside the table.
  std::string cellText(int row, ResultColumn column) const;
  // The same in UTF-16, with the exact name and path of the row's file.
  std::u16string exactCellText(int row, ResultColumn column) const;
  // The Name cell itself, valid until the next change; empty outside the table.
  std::string_view nameView(int row) const;

  Verdict verdict(int row) const;
  bool marked(int row) const;
  // Its digests are in.
  bool isRead(int row) const;
  const Tallies& tallies() const { return tallies_; }

 private:
  StoredRow* at(int row) const;
  StoredRow& added();
  void listed(StoredRow& row, const FileListed& file);
  void read(StoredRow& row, const FileRead& read);
  void ownDigests(StoredRow& row, const std::vector<Digest>& digests, const Digest* listed);
  void moreDigests(StoredRow& row, const std::vector<Digest>& digests);
  void compareKept(StoredRow& row);
  void judge(StoredRow& row, const Digest& listed);
  void keepListed(StoredRow& row, const Digest& listed);
  void settle(StoredRow& row);
  bool matchesClipboard(const StoredRow& row) const;
  std::string_view textOf(const StoredRow& row) const;

  IsLeadByte isLead_;
  std::unique_ptr<RowArena> arena_;
  std::vector<std::unique_ptr<StoredRow[]>> chunks_;  // kRowsAChunk rows each: they never move
  std::size_t count_ = 0;
  DigestSet clipboard_;
  Tallies tallies_;
};

}  // namespace vorlix
