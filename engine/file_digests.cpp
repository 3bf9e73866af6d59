#include "engine/file_digests.h"

namespace vorlix {
namespace {

static_assert(std::variant_size_v<DigestHash::Any> == kDigestKindCount, "a hash for each kind");

template <size_t I = 0>
void emplaceKind(DigestHash::Any& hash, DigestKind kind) {
  if constexpr (I < kDigestKindCount) {
    using Hash = std::variant_alternative_t<I, DigestHash::Any>;
    static_assert(static_cast<size_t>(Hash::kKind) == I, "in the order of DigestKind");
    if (static_cast<size_t>(kind) == I) {
      hash.emplace<I>();
      return;
    }
    emplaceKind<I + 1>(hash, kind);
  }
}

}  // namespace

DigestHash::DigestHash(DigestKind kind) { emplaceKind(hash_, kind); }

void DigestHash::update(const void* data, size_t size) {
  std::visit([&](auto& hash) { hash.update(data, size); }, hash_);
}

Digest DigestHash::finish() const {
  return std::visit([](const auto& hash) { return hash.finish(); }, hash_);
}

void DigestHashes::start(DigestKinds kinds) {
  kinds_ = kinds;
  forEachKind(kinds,
              [&](DigestKind kind) { hashes_[static_cast<size_t>(kind)] = DigestHash(kind); });
}

void DigestHashes::update(const void* data, size_t size) {
  forEachKind(kinds_,
              [&](DigestKind kind) { hashes_[static_cast<size_t>(kind)].update(data, size); });
}

FileDigests DigestHashes::finish() const {
  FileDigests digests;
  digests.kinds = kinds_;
  forEachKind(kinds_,
              [&](DigestKind kind) { digests.put(hashes_[static_cast<size_t>(kind)].finish()); });
  return digests;
}

}  // namespace vorlix
