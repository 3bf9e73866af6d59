// The MD5, SHA-1 and SHA-256 digests in the clipboard's text, so that the rows whose digest a
// user copied from a download page stand out, and the status bar's text about them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/vocabulary.h"

namespace vorlix {

// How much one reading takes on; beyond either limit it takes no digest at all, so that a
// clipboard listener stays quick whatever the user copies. A checksum list of 100,000 lines
// (some 5 million units) fits; reading it takes milliseconds.
struct DigestLimits {
  std::size_t maxTextUnits = 16777216;  // UTF-16 code units (16 Mi)
  std::size_t maxDigests = 100000;      // digests found, repeats included
};

class DigestSet;

// Every run of exactly 32, 40 or 64 hex digits, of either case, with no ASCII letter or digit just
// before or after it: a bare digest, md5sum, sha1sum or sha256sum lines ("digest  name",
// "digest *name") or a whole checksum list.
DigestSet readClipboardDigests(std::u16string_view text, DigestLimits limits = {});

// MD5, SHA-1 and SHA-256 digests in upper-case hex, each once.
class DigestSet {
 public:
  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }

  // Whether a cell of the result table (GBK bytes) is one of the digests, ignoring case. A cell
  // in work ("获取中...") or an empty one never is.
  bool matches(std::string_view cell) const;
  // Whether the digest is one of them.
  bool holds(const Digest& digest) const;

  // The digests in upper case, in byte order.
  std::vector<std::string> texts() const;

  friend bool operator==(const DigestSet& a, const DigestSet& b) { return a.keys_ == b.keys_; }

 private:
  friend DigestSet readClipboardDigests(std::u16string_view text, DigestLimits limits);

  // The hex digits as numbers, sixteen a word, first digit highest, so that keys sort as the
  // digests' texts do.
  struct Key {
    std::uint64_t words[4] = {};  // a SHA-1's last word holds 8 digits, an MD5 leaves two at 0
    std::uint32_t length = 0;     // 32, 40 or 64
    friend bool operator<(const Key& a, const Key& b) {
      for (int i = 0; i < 4; ++i)
        if (a.words[i] != b.words[i]) return a.words[i] < b.words[i];
      return a.length < b.length;
    }
    friend bool operator==(const Key& a, const Key& b) {
      return a.length == b.length && a.words[0] == b.words[0] && a.words[1] == b.words[1] &&
             a.words[2] == b.words[2] && a.words[3] == b.words[3];
    }
  };
  std::vector<Key> keys_;  // sorted, no repeats
};

// The status bar's second pane: how many rows match when the clipboard holds a digest, else the
// empty text.
std::string digestPaneText(std::size_t digestCount, std::size_t matchingRows);

}  // namespace vorlix
