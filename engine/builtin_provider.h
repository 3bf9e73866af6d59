// The program's own provider: MD5 and SHA-1 computed in process, no platform library.
#pragma once
#include "engine/hash_provider.h"

namespace vorlix {

// Holds no state of its own: each context is an object made by acquireContext that owns the
// hashes made in it until they are destroyed or the context is released. So one provider can
// serve several threads at once, each with its own contexts.
class BuiltinProvider : public HashProvider {
 public:
  bool acquireContext(Context& context, bool secondMode) override;
  bool createHash(Context context, AlgorithmId algorithm, Hash& hash) override;
  bool hashData(Hash hash, const uint8_t* data, uint32_t length) override;
  bool hashSize(Hash hash, uint32_t& size) override;
  // Fails, telling the needed size, when the buffer is too small; the value is final once read.
  bool hashValue(Hash hash, uint8_t* buffer, uint32_t& size) override;
  void destroyHash(Hash hash) override;
  void releaseContext(Context context) override;
};

}  // namespace vorlix
