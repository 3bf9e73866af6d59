// libFuzzer target: MD5 fed the message in the input's pieces, against openssl's libcrypto.
// Input: see pieces.h.
#define OPENSSL_SUPPRESS_DEPRECATED  // MD5_CTX and MD5_Update: the block function from any state
#include <openssl/md5.h>

#include <cstring>

#include "engine/md5.h"
#include "pieces.h"

namespace {

using vorlix::fuzz::check;

// md5Blocks from a state taken from the message's first 16 bytes over the whole blocks after
// them, against openssl's block function from the same state.
void checkBlocks(std::string_view message) {
  if (message.size() < 16) return;
  uint32_t state[4];
  std::memcpy(state, message.data(), sizeof state);
  const std::string_view blocks = message.substr(16);
  const size_t count = blocks.size() / 64;
  MD5_CTX theirs;
  MD5_Init(&theirs);
  theirs.A = state[0];
  theirs.B = state[1];
  theirs.C = state[2];
  theirs.D = state[3];
  MD5_Update(&theirs, blocks.data(), count * 64);
  vorlix::md5Blocks(state, reinterpret_cast<const uint8_t*>(blocks.data()), count);
  check(state[0] == theirs.A && state[1] == theirs.B && state[2] == theirs.C &&
        state[3] == theirs.D);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vorlix::fuzz::CutMessage cut = vorlix::fuzz::cutMessage(data, size);
  const std::string expected = vorlix::fuzz::opensslDigest(EVP_md5(), cut.message);
  vorlix::fuzz::checkFedInPieces(vorlix::Md5(), cut, expected);
  checkBlocks(cut.message);
  return 0;
}
