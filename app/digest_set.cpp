#include "app/digest_set.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "base/text.h"

namespace vorlix {
namespace {

// The key of the digits; false when one is no hex digit. Sixteen digits a word, first highest.
template <class Unit, class Key>
bool readKey(const Unit* digits, std::size_t length, Key& key) {
  key.length = static_cast<std::uint32_t>(length);
  for (std::size_t at = 0; at < length; ++at) {
    const int value = hexDigitValue(static_cast<std::make_unsigned_t<Unit>>(digits[at]));
    if (value < 0) return false;
    std::uint64_t& word = key.words[at / 16];
    word = word << 4 | static_cast<std::uint64_t>(value);
  }
  return true;
}

template <class Keys>
void sortOnce(Keys& keys) {
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

template <class Key>
std::string textOf(const Key& key) {
  std::string text;
  for (std::size_t at = 0, word = 0; at < key.length; at += 16, ++word) {
    const std::size_t digits = std::min<std::size_t>(16, key.length - at);
    char part[17];
    std::snprintf(part, sizeof part, "%0*llX", static_cast<int>(digits),
                  static_cast<unsigned long long>(key.words[word]));
    text += part;
  }
  return text;
}

}  // namespace

bool DigestSet::isDigestLength(std::size_t digits) {
  return digits == 32 || digits == 40 || digits == 64 || digits == kMostDigits;
}

void DigestSet::Builder::add(std::u16string_view digits) {
  if (digits.size() == kMostDigits) {
    readKey(digits.data(), digits.size(), set_.longKeys_.emplace_back());
  } else {
    readKey(digits.data(), digits.size(), set_.keys_.emplace_back());
  }
}

DigestSet DigestSet::Builder::done() && {
  sortOnce(set_.keys_);
  sortOnce(set_.longKeys_);
  return std::move(set_);
}

bool DigestSet::matches(std::string_view cell) const {
  if (cell.size() == kMostDigits) {
    LongKey key;
    return readKey(cell.data(), cell.size(), key) &&
           std::binary_search(longKeys_.begin(), longKeys_.end(), key);
  }
  Key key;
  return !keys_.empty() && isDigestLength(cell.size()) && readKey(cell.data(), cell.size(), key) &&
         std::binary_search(keys_.begin(), keys_.end(), key);
}

bool DigestSet::holds(const Digest& digest) const {
  const std::size_t digits = 2 * digest.size();
  if (!isDigestLength(digits)) return false;
  // Sixteen digits a word are eight bytes, first byte highest.
  const auto search = [&](const auto& keys) {
    typename std::decay_t<decltype(keys)>::value_type key;
    key.length = static_cast<std::uint32_t>(digits);
    for (std::size_t i = 0; i < digest.size(); ++i)
      key.words[i / 8] = key.words[i / 8] << 8 | digest.bytes[i];
    return std::binary_search(keys.begin(), keys.end(), key);
  };
  return digits == kMostDigits ? search(longKeys_) : search(keys_);
}

std::vector<std::string> DigestSet::texts() const {
  std::vector<std::string> out;
  out.reserve(size());
  for (const Key& key : keys_) out.push_back(textOf(key));
  for (const LongKey& key : longKeys_) out.push_back(textOf(key));
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace vorlix
