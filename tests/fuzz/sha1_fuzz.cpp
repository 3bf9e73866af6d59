// libFuzzer target: SHA-1 through each block function this CPU runs (portable, and the SHA
// extensions where it has them), fed the message in the input's pieces, against openssl's
// libcrypto. Input: see pieces.h.
#define OPENSSL_SUPPRESS_DEPRECATED  // SHA_CTX and SHA1_Update: the block function from any state
#include <openssl/sha.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/sha1.h"
#include "pieces.h"

namespace {

using vorlix::fuzz::check;

const std::vector<vorlix::Sha1::Blocks>& blockFunctions() {
  static const std::vector<vorlix::Sha1::Blocks> functions = [] {
    std::vector<vorlix::Sha1::Blocks> all{vorlix::sha1BlocksPortable};
    if (vorlix::cpuHasShaExtensions()) all.push_back(vorlix::sha1BlocksShaNi);
    return all;
  }();
  return functions;
}

// The block function from a state taken from the message's first 20 bytes over the whole
// blocks after them, against openssl's block function from the same state.
void checkBlocks(vorlix::Sha1::Blocks blocks, std::string_view message) {
  if (message.size() < 20) return;
  uint32_t h[5];
  std::memcpy(h, message.data(), sizeof h);
  const std::string_view rest = message.substr(20);
  const size_t count = rest.size() / 64;
  SHA_CTX theirs;
  SHA1_Init(&theirs);
  theirs.h0 = h[0];
  theirs.h1 = h[1];
  theirs.h2 = h[2];
  theirs.h3 = h[3];
  theirs.h4 = h[4];
  SHA1_Update(&theirs, rest.data(), count * 64);
  blocks(h, reinterpret_cast<const uint8_t*>(rest.data()), count);
  check(h[0] == theirs.h0 && h[1] == theirs.h1 && h[2] == theirs.h2 && h[3] == theirs.h3 &&
        h[4] == theirs.h4);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::fprintf(stderr, "sha1_fuzz: %zu block functions (SHA extensions: %s)\n",
               blockFunctions().size(), vorlix::cpuHasShaExtensions() ? "yes" : "no");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vorlix::fuzz::CutMessage cut = vorlix::fuzz::cutMessage(data, size);
  const std::string expected = vorlix::fuzz::opensslDigest(EVP_sha1(), cut.message);
  for (vorlix::Sha1::Blocks blocks : blockFunctions()) {
    vorlix::fuzz::checkFedInPieces(vorlix::Sha1(blocks), cut, expected);
    checkBlocks(blocks, cut.message);
  }
  return 0;
}
