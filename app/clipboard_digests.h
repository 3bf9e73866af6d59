// The MD5 and SHA-1 digests in the clipboard's text, so that the rows whose digest a user copied
// from a download page stand out, and the status bar's text about them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

// How much one reading takes on; beyond either limit it takes no digest at all, so that a
// clipboard listener stays quick whatever the user copies. A checksum list of 100,000 lines
// (some 5 million units) fits; reading it takes milliseconds.
struct DigestLimits {
  std::size_t maxTextUnits = 16777216;  // UTF-16 code units (16 Mi)
  std::size_t maxDigests = 100000;      // digests found, repeats included
};

class DigestSet;

// Every run of exactly 32 or 40 hex digits, of either case, with no ASCII letter or digit just
// before or after it: a bare digest, md5sum or sha1sum lines ("digest  name", "digest *name") or
// a whole checksum list.
DigestSet readClipboardDigests(std::u16string_view text, DigestLimits limits = {});

// MD5 and SHA-1 digests in upper-case hex, each once.
class DigestSet {
 public:
  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }

  // Whether a cell of the result table (GBK bytes) is one of the digests, ignoring case. A cell
  // in work ("获取中...") or an empty one never is.
  bool matches(std::string_view cell) const;

  // The digests in upper case, in byte order.
  std::vector<std::string> texts() const;

  friend bool operator==(const DigestSet& a, const DigestSet& b) { return a.keys_ == b.keys_; }

 private:
  friend DigestSet readClipboardDigests(std::u16string_view text, DigestLimits limits);

  // The hex digits as numbers, first digit highest, so that keys sort as the digests' texts do.
  struct Key {
    std::uint64_t high = 0, middle = 0;  // digits 1 to 16 and 17 to 32
    std::uint32_t low = 0;               // digits 33 to 40 of a SHA-1
    std::uint32_t length = 0;            // 32 or 40
    friend bool operator<(const Key& a, const Key& b) {
      if (a.high != b.high) return a.high < b.high;
      if (a.middle != b.middle) return a.middle < b.middle;
      return a.low != b.low ? a.low < b.low : a.length < b.length;
    }
    friend bool operator==(const Key& a, const Key& b) {
      return a.high == b.high && a.middle == b.middle && a.low == b.low && a.length == b.length;
    }
  };
  std::vector<Key> keys_;  // sorted, no repeats
};

// The status bar's second pane: how many rows match when the clipboard holds a digest, else the
// empty text.
std::string digestPaneText(std::size_t digestCount, std::size_t matchingRows);

}  // namespace vorlix
