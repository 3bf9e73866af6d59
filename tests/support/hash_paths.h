// Each digest on every block function this machine runs (the portable one always, the SHA
// extensions and AVX2 where the processor has them), as the hash driver feeds it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/blake2b.h"
#include "engine/cpu_features.h"
#include "engine/md5.h"
#include "engine/sha1.h"
#include "engine/sha256.h"
#include "engine/sha512.h"
#include "support/digests.h"
#include "support/hash_driver.h"

namespace vorlix::test {

// One hash object, as the driver feeds it.
template <class Hash>
class Fed : public HashUnderTest {
 public:
  explicit Fed(Hash hash) : hash_(hash) {}
  void add(const char* data, size_t size) override { hash_.update(data, size); }
  std::unique_ptr<HashUnderTest> copy() const override { return std::make_unique<Fed>(*this); }
  std::string finish() override { return hexOf(hash_.finish()); }

 private:
  Hash hash_;
};

struct HashPath {
  const char* name;
  NewHash newHash;
  std::string digestOf(const std::string& message) const {
    return digestInPieces(newHash, message);
  }
};

template <class Hash, class... Made>
HashPath pathOf(const char* name, Made... made) {
  return {name, [=] { return std::make_unique<Fed<Hash>>(Hash(made...)); }};
}

template <class Hash, class Blocks>
std::vector<HashPath> blockPaths(Blocks portable, bool hasFast, const char* fastName, Blocks fast) {
  std::vector<HashPath> paths = {pathOf<Hash>("portable", portable)};
  if (hasFast) paths.push_back(pathOf<Hash>(fastName, fast));
  return paths;
}

inline std::vector<HashPath> pathsOf(DigestKind kind) {
  const bool sha = cpuHasShaExtensions(), avx2 = cpuHasAvx2AndBmi2();
  switch (kind) {
    case DigestKind::Md5:
      return {pathOf<Md5>("portable", md5Blocks)};
    case DigestKind::Sha1:
      return blockPaths<Sha1, Sha1::Blocks>(sha1BlocksPortable, sha, "sha-ni", sha1BlocksShaNi);
    case DigestKind::Sha256:
      return blockPaths<Sha256, Sha256::Blocks>(sha256BlocksPortable, sha, "sha-ni",
                                                sha256BlocksShaNi);
    case DigestKind::Sha224:
      return blockPaths<Sha224, Sha224::Blocks>(sha256BlocksPortable, sha, "sha-ni",
                                                sha256BlocksShaNi);
    case DigestKind::Sha512:
      return blockPaths<Sha512, Sha512::Blocks>(sha512BlocksPortable, avx2, "avx2",
                                                sha512BlocksAvx2);
    case DigestKind::Sha384:
      return blockPaths<Sha384, Sha384::Blocks>(sha512BlocksPortable, avx2, "avx2",
                                                sha512BlocksAvx2);
    case DigestKind::Blake2b:
      break;
  }
  return {pathOf<Blake2b>("portable")};
}

}  // namespace vorlix::test
