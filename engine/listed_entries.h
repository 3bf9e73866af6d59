// The entries of a checksum list as a batch walks them: each name and its digest, packed in
// blocks that go as the walk passes them, so that what the batch holds of the list shrinks as
// the rows it names grow.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/vocabulary.h"
#include "engine/checksum_list.h"

namespace vorlix {

class ListedEntries {
 public:
  // Takes the list's entries, leaving it empty; an entry whose digest is none of its kind's
  // (the reader gives none) is left out.
  explicit ListedEntries(ChecksumList& list);

  std::size_t size() const { return count_; }  // taken in all

  struct Entry {
    std::u16string name;
    Digest digest;
  };
  // The next entry in the list's order; false when none is left.
  bool next(Entry& into);

 private:
  std::deque<std::vector<std::uint8_t>> blocks_;  // kind, digest, name's length, name, again
  std::size_t at_ = 0;                            // in the first block
  std::size_t count_ = 0;
};

}  // namespace vorlix
