/*
 * Turns the opaque handles of HashProvider into pointers to heap objects and runs MD5 or SHA-1 on
 * them. A hash is made in a context and fed in pieces, and the first successful hashValue closes
 * it and stores the digest for later reads. A handle is the object's own address, so it must not
 * be used once its hash is destroyed or its context released.
 */
#include "engine/builtin_provider.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/md5.h"
#include "engine/sha1.h"

namespace vorlix {
namespace {

struct BuiltinContext;

struct BuiltinHash {
  // Set once by createHash, so that destroyHash can find the owning list from the hash handle
  // alone.
  BuiltinContext* owner = nullptr;
  AlgorithmId algorithm = 0;
  MD5_CTX md5{};
  Sha1Context sha1{};
  bool finished = false;
  uint8_t value[20] = {};

  uint32_t size() const { return algorithm == kCalgMd5 ? 16 : 20; }
};

struct BuiltinContext {
  // Held by pointer, so a hash keeps its address, and thus its handle, when the vector grows or an
  // earlier hash is erased.
  std::vector<std::unique_ptr<BuiltinHash>> hashes;
};

BuiltinContext* contextOf(HashProvider::Context handle) {
  return reinterpret_cast<BuiltinContext*>(handle);
}

BuiltinHash* hashOf(HashProvider::Hash handle) { return reinterpret_cast<BuiltinHash*>(handle); }

}  // namespace

bool BuiltinProvider::acquireContext(Context& context, bool /*secondMode*/) {
  context = reinterpret_cast<Context>(new BuiltinContext);
  return true;
}

bool BuiltinProvider::createHash(Context context, AlgorithmId algorithm, Hash& hash) {
  BuiltinContext* owner = contextOf(context);
  if (owner == nullptr || (algorithm != kCalgMd5 && algorithm != kCalgSha1)) return false;
  auto made = std::make_unique<BuiltinHash>();
  made->owner = owner;
  made->algorithm = algorithm;
  if (algorithm == kCalgMd5)
    MD5Init(&made->md5);
  else
    sha1Init(made->sha1);
  hash = reinterpret_cast<Hash>(made.get());
  owner->hashes.push_back(std::move(made));
  return true;
}

bool BuiltinProvider::hashData(Hash hash, const uint8_t* data, uint32_t length) {
  BuiltinHash* h = hashOf(hash);
  // A finished hash takes no more data, as its running state is already closed. Null data passes
  // only with length 0.
  if (h == nullptr || h->finished || (data == nullptr && length != 0)) return false;
  if (h->algorithm == kCalgMd5)
    MD5Update(&h->md5, data, length);
  else
    sha1Update(h->sha1, data, length);
  return true;
}

bool BuiltinProvider::hashSize(Hash hash, uint32_t& size) {
  const BuiltinHash* h = hashOf(hash);
  if (h == nullptr) return false;
  size = h->size();
  return true;
}

bool BuiltinProvider::hashValue(Hash hash, uint8_t* buffer, uint32_t& size) {
  BuiltinHash* h = hashOf(hash);
  if (h == nullptr) return false;
  const uint32_t needed = h->size();
  // Calling with a null buffer is the way to ask for the size. The hash stays open after this
  // failure and can still take data.
  if (buffer == nullptr || size < needed) {
    size = needed;
    return false;
  }
  if (!h->finished) {
    if (h->algorithm == kCalgMd5) {
      MD5Final(&h->md5);
      std::memcpy(h->value, h->md5.digest, 16);
    } else {
      sha1Final(h->sha1, h->value);
    }
    h->finished = true;
  }
  std::memcpy(buffer, h->value, needed);
  size = needed;
  return true;
}

void BuiltinProvider::destroyHash(Hash hash) {
  BuiltinHash* h = hashOf(hash);
  if (h == nullptr) return;
  auto& hashes = h->owner->hashes;
  const auto found =
      std::find_if(hashes.begin(), hashes.end(),
                   [h](const std::unique_ptr<BuiltinHash>& p) { return p.get() == h; });
  if (found != hashes.end()) hashes.erase(found);
}

// Deleting the context also destroys the hashes still in it, so their handles end here too.
void BuiltinProvider::releaseContext(Context context) { delete contextOf(context); }

}  // namespace vorlix
