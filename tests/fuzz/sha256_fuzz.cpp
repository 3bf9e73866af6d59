// libFuzzer target: SHA-256 and SHA-224 through each block function this CPU runs (portable,
// and the SHA extensions where it has them), fed the message in the input's pieces, against
// openssl's libcrypto. Input: see pieces.h. SHA256_CTX and SHA256_Update: openssl's block function
// from any state.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/sha256.h"
#include "pieces.h"

namespace {

using vorlix::fuzz::check;

const std::vector<vorlix::Sha256::Blocks>& blockFunctions() {
  static const std::vector<vorlix::Sha256::Blocks> functions = [] {
    std::vector<vorlix::Sha256::Blocks> all{vorlix::sha256BlocksPortable};
    if (vorlix::cpuHasShaExtensions()) all.push_back(vorlix::sha256BlocksShaNi);
    return all;
  }();
  return functions;
}

// The block function from a state taken from the message's first 32 bytes over the whole
// blocks after them, against openssl's block function from the same state.
void checkBlocks(vorlix::Sha256::Blocks blocks, std::string_view message) {
  uint32_t h[8];
  if (message.size() < sizeof h) return;
  std::memcpy(h, message.data(), sizeof h);
  const std::string_view rest = message.substr(sizeof h);
  const size_t count = rest.size() / 64;
  SHA256_CTX theirs;
  SHA256_Init(&theirs);
  std::memcpy(theirs.h, h, sizeof h);
  SHA256_Update(&theirs, rest.data(), count * 64);
  blocks(h, reinterpret_cast<const uint8_t*>(rest.data()), count);
  check(std::memcmp(h, theirs.h, sizeof h) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::fprintf(stderr, "sha256_fuzz: %zu block functions (SHA extensions: %s)\n",
               blockFunctions().size(), vorlix::cpuHasShaExtensions() ? "yes" : "no");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vorlix::fuzz::CutMessage cut = vorlix::fuzz::cutMessage(data, size);
  const std::string expected = vorlix::fuzz::opensslDigest(EVP_sha256(), cut.message);
  const std::string expected224 = vorlix::fuzz::opensslDigest(EVP_sha224(), cut.message);
  for (vorlix::Sha256::Blocks blocks : blockFunctions()) {
    vorlix::fuzz::checkFedInPieces(vorlix::Sha256(blocks), cut, expected);
    vorlix::fuzz::checkFedInPieces(vorlix::Sha224(blocks), cut, expected224);
    checkBlocks(blocks, cut.message);
  }
  return 0;
}
