// A set of digests as people copy them: MD5, SHA-1, SHA-256 and SHA-512 hex of either case, each
// kept once, looked up by a cell's text or by a digest's bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/vocabulary.h"

namespace vorlix {

class DigestSet {
 public:
  // The digits of the digests a set takes: 32, 40, 64 or kMostDigits.
  static constexpr std::size_t kMostDigits = 128;
  static bool isDigestLength(std::size_t digits);

  class Builder;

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

// Gathers a set's digests, repeats and all.
class DigestSet::Builder {
 public:
  // Hex digits of either case, as many as a digest has.
  void add(std::u16string_view digits);
  DigestSet done() &&;

 private:
  DigestSet set_;
};

}  // namespace vorlix
