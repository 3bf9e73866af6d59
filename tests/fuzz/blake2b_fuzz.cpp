// libFuzzer target: BLAKE2b-512 fed the message in the input's pieces, against openssl's
// libcrypto. Input: see pieces.h.
#include <string>

#include "engine/blake2b.h"
#include "pieces.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vorlix::fuzz::CutMessage cut = vorlix::fuzz::cutMessage(data, size);
  vorlix::fuzz::checkFedInPieces(vorlix::Blake2b(), cut,
                                 vorlix::fuzz::opensslDigest(EVP_blake2b512(), cut.message));
  return 0;
}
