// The digests of one byte stream fed in pieces, of the kinds a file needs.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>

#include "base/vocabulary.h"
#include "engine/blake2b.h"
#include "engine/digest_kinds.h"
#include "engine/md5.h"
#include "engine/sha1.h"
#include "engine/sha256.h"
#include "engine/sha512.h"

namespace vorlix {

// A file's digests by kind; those of other kinds than `kinds` are not made.
struct FileDigests {
  DigestKinds kinds;
  std::array<Digest, kDigestKindCount> byKind{};

  const Digest& operator[](DigestKind kind) const { return byKind[static_cast<size_t>(kind)]; }
  void put(const Digest& digest) { byKind[static_cast<size_t>(digest.kind)] = digest; }
};

// One digest of a kind chosen at run time.
class DigestHash {
 public:
  // Each kind's hash at the place of its DigestKind.
  using Any = std::variant<Md5, Sha1, Sha256, Sha512, Sha224, Sha384, Blake2b>;

  explicit DigestHash(DigestKind kind);
  void update(const void* data, size_t size);
  Digest finish() const;

 private:
  Any hash_;
};

// Every digest of a set over one stream, one after another on the caller's thread: for files
// small enough that handing them to other threads would cost more than hashing them.
class DigestHashes {
 public:
  // Starts the digests of these kinds; those of the stream before are forgotten.
  void start(DigestKinds kinds);
  void update(const void* data, size_t size);
  FileDigests finish() const;

 private:
  DigestKinds kinds_;
  std::array<DigestHash, kDigestKindCount> hashes_ = {
      DigestHash(DigestKind::Md5),    DigestHash(DigestKind::Sha1),
      DigestHash(DigestKind::Sha256), DigestHash(DigestKind::Sha512),
      DigestHash(DigestKind::Sha224), DigestHash(DigestKind::Sha384),
      DigestHash(DigestKind::Blake2b)};
};

}  // namespace vorlix
