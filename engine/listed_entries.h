// The entries of a checksum list as a batch walks them: each file's exact path and its digest,
// packed in blocks that go as the walk passes them, so that what the batch holds of the list
// shrinks as the rows it names grow.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/vocabulary.h"

namespace vorlix {

class ListedEntries {
 public:
  // After the entries added before. beside: where the file is looked for when the path names
  // nothing, or none.
  void add(const Digest& digest, std::u16string_view path, std::u16string_view beside = {});

  std::size_t size() const { return count_; }  // added in all

  struct Entry {
    std::u16string path;
    Digest digest;
    std::u16string beside;
  };
  // The next entry in the order added; false when none is left.
  bool next(Entry& into);

 private:
  // kind (kBeside added when one follows), digest, path's length, path, [beside's length, beside],
  // again
  std::deque<std::vector<std::uint8_t>> blocks_;
  static constexpr std::uint8_t kBeside = 0x80;
  std::size_t at_ = 0;  // in the first block
  std::size_t count_ = 0;
};

}  // namespace vorlix
