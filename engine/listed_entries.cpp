#include "engine/listed_entries.h"

#include <algorithm>
#include <cstring>

namespace vorlix {
namespace {

void putText(std::vector<std::uint8_t>& block, std::u16string_view text) {
  const auto units = static_cast<std::uint32_t>(text.size());
  const auto* length = reinterpret_cast<const std::uint8_t*>(&units);
  block.insert(block.end(), length, length + sizeof units);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  block.insert(block.end(), bytes, bytes + units * sizeof(char16_t));
}

void takeText(const std::vector<std::uint8_t>& block, std::size_t& at, std::u16string& into) {
  std::uint32_t units = 0;
  std::memcpy(&units, &block[at], sizeof units);
  at += sizeof units;
  into.resize(units);
  std::memcpy(into.data(), &block[at], units * sizeof(char16_t));
  at += units * sizeof(char16_t);
}

}  // namespace

void ListedEntries::add(const Digest& digest, std::u16string_view path,
                        std::u16string_view beside) {
  constexpr std::size_t kBlock = 1 << 16;
  const std::size_t size = 1 + digest.size() + 2 * sizeof(std::uint32_t) +
                           (path.size() + beside.size()) * sizeof(char16_t);
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < size)
    blocks_.emplace_back().reserve(std::max(kBlock, size));
  std::vector<std::uint8_t>& block = blocks_.back();
  block.push_back(static_cast<std::uint8_t>(static_cast<std::uint8_t>(digest.kind) |
                                            (beside.empty() ? 0 : kBeside)));
  block.insert(block.end(), digest.data(), digest.data() + digest.size());
  putText(block, path);
  if (!beside.empty()) putText(block, beside);
  ++count_;
}

bool ListedEntries::next(Entry& into) {
  if (blocks_.empty()) return false;
  const std::vector<std::uint8_t>& block = blocks_.front();
  const std::uint8_t kind = block[at_++];
  into.digest.kind = static_cast<DigestKind>(kind & ~kBeside);
  std::memcpy(into.digest.bytes.data(), &block[at_], into.digest.size());
  at_ += into.digest.size();
  takeText(block, at_, into.path);
  into.beside.clear();
  if (kind & kBeside) takeText(block, at_, into.beside);
  if (at_ == block.size()) {
    blocks_.pop_front();
    at_ = 0;
  }
  return true;
}

}  // namespace vorlix
