// libFuzzer target: SHA-512 and SHA-384 through each block function this CPU runs (portable,
// and AVX2 where it has it), fed the message in the input's pieces, against openssl's
// libcrypto. Input: see pieces.h.
// SHA512_CTX and SHA512_Update: openssl's block function from any state.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/sha512.h"
#include "pieces.h"

namespace {

using vorlix::fuzz::check;

const std::vector<vorlix::Sha512::Blocks>& blockFunctions() {
  static const std::vector<vorlix::Sha512::Blocks> functions = [] {
    std::vector<vorlix::Sha512::Blocks> all{vorlix::sha512BlocksPortable};
    if (vorlix::cpuHasAvx2AndBmi2()) all.push_back(vorlix::sha512BlocksAvx2);
    return all;
  }();
  return functions;
}

// The block function from a state taken from the message's first 64 bytes over the whole
// blocks after them, against openssl's block function from the same state.
void checkBlocks(vorlix::Sha512::Blocks blocks, std::string_view message) {
  uint64_t h[8];
  if (message.size() < sizeof h) return;
  std::memcpy(h, message.data(), sizeof h);
  const std::string_view rest = message.substr(sizeof h);
  const size_t count = rest.size() / 128;
  SHA512_CTX theirs;
  SHA512_Init(&theirs);
  std::memcpy(theirs.h, h, sizeof h);
  SHA512_Update(&theirs, rest.data(), count * 128);
  blocks(h, reinterpret_cast<const uint8_t*>(rest.data()), count);
  check(std::memcmp(h, theirs.h, sizeof h) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::fprintf(stderr, "sha512_fuzz: %zu block functions (AVX2: %s)\n", blockFunctions().size(),
               vorlix::cpuHasAvx2AndBmi2() ? "yes" : "no");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vorlix::fuzz::CutMessage cut = vorlix::fuzz::cutMessage(data, size);
  const std::string expected = vorlix::fuzz::opensslDigest(EVP_sha512(), cut.message);
  const std::string expected384 = vorlix::fuzz::opensslDigest(EVP_sha384(), cut.message);
  for (vorlix::Sha512::Blocks blocks : blockFunctions()) {
    vorlix::fuzz::checkFedInPieces(vorlix::Sha512(blocks), cut, expected);
    vorlix::fuzz::checkFedInPieces(vorlix::Sha384(blocks), cut, expected384);
    checkBlocks(blocks, cut.message);
  }
  return 0;
}
