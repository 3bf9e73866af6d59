// A cryptographic service provider as the file hash drives it, one call per step.
#pragma once
#include <cstdint>

namespace vorlix {

using AlgorithmId = uint32_t;
constexpr AlgorithmId kCalgMd5 = 0x8003;
constexpr AlgorithmId kCalgSha1 = 0x8004;

class HashProvider {
 public:
  using Context = std::uintptr_t;
  using Hash = std::uintptr_t;
  virtual ~HashProvider() = default;
  // First attempt: verify context | machine key set. Second attempt: machine key set | new key set.
  virtual bool acquireContext(Context& context, bool secondMode) = 0;
  virtual bool createHash(Context context, AlgorithmId algorithm, Hash& hash) = 0;
  virtual bool hashData(Hash hash, const uint8_t* data, uint32_t length) = 0;
  virtual bool hashSize(Hash hash, uint32_t& size) = 0;
  // In: size is the buffer's capacity; out: the bytes written.
  virtual bool hashValue(Hash hash, uint8_t* buffer, uint32_t& size) = 0;
  virtual void destroyHash(Hash hash) = 0;
  virtual void releaseContext(Context context) = 0;
};

}  // namespace vorlix
