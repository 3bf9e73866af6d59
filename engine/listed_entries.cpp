#include "engine/listed_entries.h"

#include <algorithm>
#include <cstring>

namespace vorlix {

void ListedEntries::add(const Digest& digest, std::u16string_view path) {
  constexpr std::size_t kBlock = 1 << 16;
  const auto units = static_cast<std::uint32_t>(path.size());
  const std::size_t size = 1 + digest.size() + sizeof units + units * sizeof(char16_t);
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < size)
    blocks_.emplace_back().reserve(std::max(kBlock, size));
  std::vector<std::uint8_t>& block = blocks_.back();
  block.push_back(static_cast<std::uint8_t>(digest.kind));
  block.insert(block.end(), digest.data(), digest.data() + digest.size());
  const auto* length = reinterpret_cast<const std::uint8_t*>(&units);
  block.insert(block.end(), length, length + sizeof units);
  const auto* text = reinterpret_cast<const std::uint8_t*>(path.data());
  block.insert(block.end(), text, text + units * sizeof(char16_t));
  ++count_;
}

bool ListedEntries::next(Entry& into) {
  if (blocks_.empty()) return false;
  const std::vector<std::uint8_t>& block = blocks_.front();
  into.digest.kind = static_cast<DigestKind>(block[at_++]);
  std::memcpy(into.digest.bytes.data(), &block[at_], into.digest.size());
  at_ += into.digest.size();
  std::uint32_t units = 0;
  std::memcpy(&units, &block[at_], sizeof units);
  at_ += sizeof units;
  into.path.resize(units);
  std::memcpy(into.path.data(), &block[at_], units * sizeof(char16_t));
  at_ += units * sizeof(char16_t);
  if (at_ == block.size()) {
    blocks_.pop_front();
    at_ = 0;
  }
  return true;
}

}  // namespace vorlix
