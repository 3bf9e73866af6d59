// The MD5, SHA-1, SHA-256 and SHA-512 digests in the clipboard's text, so that the rows whose
// digest a user copied from a download page stand out, and the status bar's text about them.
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

// Every run of exactly 32, 40, 64 or 128 hex digits, of either case, with no ASCII letter or digit
// just before or after it: a bare digest, md5sum or sha256sum lines ("digest  name", "digest
// *name") or a whole checksum list. Also, each read as the digits it joins when they are as many:
//   runs of 2, 4 or 8 digits alike, with one or two spaces or a line break (and blanks) between
//   them: bytes as older certutil writes them ("3f 4a 5b"), gpg --print-md ("name: 2E4A5B6C
//   7D8E9F01", wrapped onto indented lines); runs of 2 with '-' between them (BitConverter's
//   "3F-4A-5B");
//   runs on consecutive lines, each a whole line but the first (which ends its line) and the last
//   (which starts its line): a digest wrapped by a page or a mail ("e3b0…b924" over "27ae…b855").
// Such joins are taken whole, never a part of them, and each run keeps its own reading too; one
// that is no file's digest marks nothing.
DigestSet readClipboardDigests(std::u16string_view text, DigestLimits limits = {});

// MD5, SHA-1, SHA-256 and SHA-512 digests in upper-case hex, each once.
class DigestSet {
 public:
  std::size_t size() const { return keys_.size() + longKeys_.size(); }
  bool empty() const { return size() == 0; }

  // Whether a cell of the result table (GBK bytes) is one of the digests, ignoring case. A cell
  // in work ("获取中...") or an empty one never is.
  bool matches(std::string_view cell) const;
  // Whether the digest is one of them.
  bool holds(const Digest& digest) const;

  // The digests in upper case, in byte order.
  std::vector<std::string> texts() const;

  friend bool operator==(const DigestSet& a, const DigestSet& b) {
    return a.keys_ == b.keys_ && a.longKeys_ == b.longKeys_;
  }

 private:
  friend DigestSet readClipboardDigests(std::u16string_view text, DigestLimits limits);

  // The hex digits as numbers, sixteen a word, first digit highest, so that keys sort as the
  // digests' texts do.
  template <int Words>
  struct KeyOf {
    std::uint64_t words[Words] = {};  // a SHA-1's third word holds 8 digits, an MD5 leaves two 0
    std::uint32_t length = 0;
    friend bool operator<(const KeyOf& a, const KeyOf& b) {
      for (int i = 0; i < Words; ++i)
        if (a.words[i] != b.words[i]) return a.words[i] < b.words[i];
      return a.length < b.length;
    }
    friend bool operator==(const KeyOf& a, const KeyOf& b) {
      if (a.length != b.length) return false;
      for (int i = 0; i < Words; ++i)
        if (a.words[i] != b.words[i]) return false;
      return true;
    }
  };
  using Key = KeyOf<4>;      // 32, 40 or 64 digits
  using LongKey = KeyOf<8>;  // 128 digits: apart, so that the others stay small to sort
  std::vector<Key> keys_;    // sorted, no repeats
  std::vector<LongKey> longKeys_;
};

// The status bar's second pane: how many rows match when the clipboard holds a digest, else the
// empty text.
std::string digestPaneText(std::size_t digestCount, std::size_t matchingRows);

}  // namespace vorlix
