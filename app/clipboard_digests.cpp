#include "app/clipboard_digests.h"

#include <algorithm>
#include <cstring>

#include "app/texts.h"

namespace vorlix {
namespace {

// Only ASCII letters and digits join a run: a Chinese page writes "值d41d8…。" with no space
// around the digest, and that digest still counts.
enum CharClass : unsigned char { kOther, kHex, kLetterOrDigit };

constexpr CharClass classOf(unsigned unit) {
  if ((unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'f') || (unit >= 'A' && unit <= 'F'))
    return kHex;
  if ((unit >= 'g' && unit <= 'z') || (unit >= 'G' && unit <= 'Z')) return kLetterOrDigit;
  return kOther;
}

constexpr char upperHex(unsigned unit) {
  return static_cast<char>(unit >= 'a' ? unit - ('a' - 'A') : unit);
}

bool isMd5OrSha1Length(std::size_t length) { return length == 32 || length == 40; }

struct KeyLess {
  template <class Key>
  bool operator()(const Key& a, const Key& b) const {
    return std::memcmp(a.data(), b.data(), a.size()) < 0;
  }
};

}  // namespace

DigestSet readClipboardDigests(std::u16string_view text, DigestLimits limits) {
  DigestSet set;
  if (text.size() > limits.maxTextUnits) return set;
  const std::size_t size = text.size();
  std::size_t found = 0;
  std::size_t at = 0;
  while (at < size) {
    if (classOf(text[at]) != kHex) {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    while (end < size && classOf(text[end]) == kHex) ++end;
    // The run is the longest one, so a 32-digit run inside a longer one is no digest.
    if (isMd5OrSha1Length(end - at) && (at == 0 || classOf(text[at - 1]) != kLetterOrDigit) &&
        (end == size || classOf(text[end]) != kLetterOrDigit)) {
      if (++found > limits.maxDigests) return DigestSet();
      DigestSet::Key& key = set.keys_.emplace_back();
      for (std::size_t i = at; i < end; ++i) key[i - at] = upperHex(text[i]);
    }
    at = end;
  }
  std::sort(set.keys_.begin(), set.keys_.end(), KeyLess());
  set.keys_.erase(std::unique(set.keys_.begin(), set.keys_.end()), set.keys_.end());
  return set;
}

bool DigestSet::matches(std::string_view cell) const {
  if (!isMd5OrSha1Length(cell.size()) || keys_.empty()) return false;
  Key key{};
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cell[i]);
    if (classOf(byte) != kHex) return false;
    key[i] = upperHex(byte);
  }
  return std::binary_search(keys_.begin(), keys_.end(), key, KeyLess());
}

std::vector<std::string> DigestSet::texts() const {
  std::vector<std::string> out;
  out.reserve(keys_.size());
  for (const Key& key : keys_) out.emplace_back(key.data(), key[32] ? 40 : 32);
  return out;
}

std::string digestPaneText(std::size_t digestCount, std::size_t matchingRows) {
  if (digestCount == 0) return {};
  if (matchingRows == 0) return kDigestsMatchNone;
  return kDigestsMatchBefore + std::to_string(matchingRows) + kDigestsMatchAfter;
}

}  // namespace vorlix
