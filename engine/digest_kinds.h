// A set of digest kinds: the digests one file needs.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "base/vocabulary.h"

namespace vorlix {

class DigestKinds {
 public:
  constexpr DigestKinds() = default;
  constexpr DigestKinds(std::initializer_list<DigestKind> kinds) {
    for (const DigestKind kind : kinds) bits_ |= bitOf(kind);
  }
  // The kinds every file gets.
  static constexpr DigestKinds shown() { return fromBits((1u << kShownKindCount) - 1); }
  static constexpr DigestKinds all() { return fromBits((1u << kDigestKindCount) - 1); }

  constexpr bool has(DigestKind kind) const { return (bits_ & bitOf(kind)) != 0; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr int count() const {
    int n = 0;
    for (unsigned rest = bits_; rest != 0; rest &= rest - 1) ++n;
    return n;
  }
  constexpr std::uint8_t bits() const { return bits_; }
  static constexpr DigestKinds fromBits(unsigned bits) {
    DigestKinds kinds;
    kinds.bits_ = static_cast<std::uint8_t>(bits & ((1u << kDigestKindCount) - 1));
    return kinds;
  }

  friend constexpr DigestKinds operator|(DigestKinds a, DigestKinds b) {
    return fromBits(a.bits_ | b.bits_);
  }
  friend constexpr DigestKinds operator&(DigestKinds a, DigestKinds b) {
    return fromBits(a.bits_ & b.bits_);
  }
  friend constexpr bool operator==(DigestKinds a, DigestKinds b) { return a.bits_ == b.bits_; }
  friend constexpr bool operator!=(DigestKinds a, DigestKinds b) { return a.bits_ != b.bits_; }

 private:
  static constexpr unsigned bitOf(DigestKind kind) { return 1u << static_cast<unsigned>(kind); }
  std::uint8_t bits_ = 0;
};

// Calls visit(kind) for each kind of the set, in the order of DigestKind.
template <class Visit>
void forEachKind(DigestKinds kinds, Visit visit) {
  for (int k = 0; k < kDigestKindCount; ++k)
    if (kinds.has(static_cast<DigestKind>(k))) visit(static_cast<DigestKind>(k));
}

}  // namespace vorlix
