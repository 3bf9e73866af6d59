// libFuzzer target: the MD5 primitives and Md5Hasher, fed the message in the input's pieces,
// against openssl's libcrypto. Input: see pieces.h.
#define OPENSSL_SUPPRESS_DEPRECATED  // MD5_CTX and MD5_Update: the block function from any state
#include <openssl/md5.h>

#include <cstring>
#include <memory>

#include "base/text.h"
#include "engine/md5.h"
#include "engine/md5_hasher.h"
#include "pieces.h"

namespace {

using vorlix::fuzz::check;

// Even pieces go in as memory, odd ones as a string; an empty piece also tries the calls that
// must add nothing.
void feed(vorlix::Md5Hasher& hasher, std::string_view piece, size_t index) {
  if (piece.empty()) {
    hasher.updateMemory(nullptr, 0);
    hasher.updateMemory(nullptr, 7);
    hasher.updateMemory("x", -1);
    hasher.updateBytes(std::string());
  } else if (index % 2 == 0) {
    hasher.updateMemory(piece.data(), static_cast<int32_t>(piece.size()));
  } else {
    hasher.updateBytes(std::string(piece));
  }
}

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
  const std::string expectedHex =
      vorlix::hexText(reinterpret_cast<const unsigned char*>(expected.data()), expected.size());

  vorlix::MD5_CTX context;
  vorlix::MD5Init(&context);
  for (std::string_view piece : cut.pieces)
    vorlix::MD5Update(&context, piece.data(), static_cast<uint32_t>(piece.size()));
  vorlix::MD5Final(&context);
  check(std::memcmp(context.digest, expected.data(), sizeof context.digest) == 0);

  // A hasher used before must forget it at reset; a copy made halfway goes on by itself.
  vorlix::Md5Hasher hasher;
  hasher.updateBytes("used before");
  hasher.reset();
  std::unique_ptr<vorlix::Md5Hasher> twin;
  for (size_t i = 0; i < cut.pieces.size(); ++i) {
    if (i == cut.pieces.size() / 2) twin.reset(hasher.copy());
    feed(hasher, cut.pieces[i], i);
    if (twin) feed(*twin, cut.pieces[i], i);
  }
  hasher.finish();
  twin->finish();
  check(hasher.digestText() == expectedHex);
  check(twin->digestText() == expectedHex);

  checkBlocks(cut.message);
  return 0;
}
