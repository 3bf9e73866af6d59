#include "app/clipboard_digests.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <type_traits>

#include "app/texts.h"

namespace vorlix {
namespace {

// What a character is to a digest: a hex digit's value (0 to 15), or one of these. Only ASCII
// letters and digits join a run: a Chinese page writes "值d41d8…。" with no space around the
// digest, and that digest still counts.
constexpr unsigned char kLetter = 16;  // an ASCII letter that is no hex digit
constexpr unsigned char kOther = 17;

constexpr std::array<unsigned char, 128> kAsciiClasses = [] {
  std::array<unsigned char, 128> classes{};
  for (unsigned c = 0; c < 128; ++c) {
    if (c >= '0' && c <= '9') {
      classes[c] = static_cast<unsigned char>(c - '0');
    } else if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) {
      classes[c] = static_cast<unsigned char>((c | 0x20) - 'a' + 10);
    } else if ((c >= 'g' && c <= 'z') || (c >= 'G' && c <= 'Z')) {
      classes[c] = kLetter;
    } else {
      classes[c] = kOther;
    }
  }
  return classes;
}();

inline unsigned classOf(unsigned unit) { return unit < 128 ? kAsciiClasses[unit] : kOther; }
inline bool isHex(unsigned unit) { return classOf(unit) < 16; }
inline bool isLetterOrDigit(unsigned unit) { return classOf(unit) <= kLetter; }

bool isDigestLength(std::size_t length) { return length == 32 || length == 40 || length == 64; }

// Shifts count hex digits into number, first digit highest; false at one that is no hex digit.
template <class Unit, class Number>
bool addDigits(const Unit* digits, std::size_t count, Number& number) {
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned value = classOf(static_cast<std::make_unsigned_t<Unit>>(digits[i]));
    if (value >= 16) return false;
    number = static_cast<Number>(number << 4 | value);
  }
  return true;
}

// The key of 32, 40 or 64 digits; false when one is no hex digit.
template <class Unit, class Key>
bool readKey(const Unit* digits, std::size_t length, Key& key) {
  key.length = static_cast<std::uint32_t>(length);
  for (std::size_t word = 0, at = 0; at < length; ++word, at += 16)
    if (!addDigits(digits + at, std::min<std::size_t>(16, length - at), key.words[word]))
      return false;
  return true;
}

}  // namespace

DigestSet readClipboardDigests(std::u16string_view text, DigestLimits limits) {
  DigestSet set;
  if (text.size() > limits.maxTextUnits) return set;
  const std::size_t size = text.size();
  std::size_t found = 0;
  std::size_t at = 0;
  while (at < size) {
    if (!isHex(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    while (end < size && isHex(text[end])) ++end;
    // The run is the longest one, so a 32-digit run inside a longer one is no digest.
    if (isDigestLength(end - at) && (at == 0 || !isLetterOrDigit(text[at - 1])) &&
        (end == size || !isLetterOrDigit(text[end]))) {
      if (++found > limits.maxDigests) return DigestSet();
      readKey(text.data() + at, end - at, set.keys_.emplace_back());
    }
    at = end;
  }
  std::sort(set.keys_.begin(), set.keys_.end());
  set.keys_.erase(std::unique(set.keys_.begin(), set.keys_.end()), set.keys_.end());
  return set;
}

bool DigestSet::matches(std::string_view cell) const {
  Key key;
  return !keys_.empty() && isDigestLength(cell.size()) && readKey(cell.data(), cell.size(), key) &&
         std::binary_search(keys_.begin(), keys_.end(), key);
}

bool DigestSet::holds(const Digest& digest) const {
  if (keys_.empty() || !isDigestLength(2 * digest.size())) return false;
  // Sixteen digits a word are eight bytes, first byte highest.
  Key key;
  key.length = static_cast<std::uint32_t>(2 * digest.size());
  for (std::size_t i = 0; i < digest.size(); ++i)
    key.words[i / 8] = key.words[i / 8] << 8 | digest.bytes[i];
  return std::binary_search(keys_.begin(), keys_.end(), key);
}

std::vector<std::string> DigestSet::texts() const {
  std::vector<std::string> out;
  out.reserve(keys_.size());
  for (const Key& key : keys_) {
    std::string text;
    for (std::size_t at = 0, word = 0; at < key.length; at += 16, ++word) {
      const std::size_t digits = std::min<std::size_t>(16, key.length - at);
      char part[17];
      std::snprintf(part, sizeof part, "%0*llX", static_cast<int>(digits),
                    static_cast<unsigned long long>(key.words[word]));
      text += part;
    }
    out.push_back(std::move(text));
  }
  return out;
}

std::string digestPaneText(std::size_t digestCount, std::size_t matchingRows) {
  if (digestCount == 0) return {};
  if (matchingRows == 0) return kDigestsMatchNone;
  return kDigestsMatchBefore + std::to_string(matchingRows) + kDigestsMatchAfter;
}

}  // namespace vorlix
