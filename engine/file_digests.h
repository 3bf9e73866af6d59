// The digests of one byte stream fed in pieces: MD5 with the program's own hasher, SHA-1 through
// a hash provider, SHA-256 with the program's own. Each can run on a thread of its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/vocabulary.h"
#include "engine/hash_provider.h"
#include "engine/md5_hasher.h"
#include "engine/sha256.h"

namespace vorlix {

struct FileDigests {
  std::string md5, sha1, sha256;  // lower-case hex; sha1 empty when the provider failed
};

// One digest of a stream: start, the pieces in order, then finish.
class StreamHash {
 public:
  virtual ~StreamHash() = default;
  virtual void start() = 0;
  virtual void add(const uint8_t* data, size_t size) = 0;
  // Lower-case hex of everything added since start; empty when it could not be had.
  virtual std::string finish() = 0;
};

class Md5Stream : public StreamHash {
 public:
  void start() override { md5_.reset(); }
  void add(const uint8_t* data, size_t size) override;
  std::string finish() override;

 private:
  Md5Hasher md5_;
};

class Sha256Stream : public StreamHash {
 public:
  void start() override { sha256Init(context_); }
  void add(const uint8_t* data, size_t size) override { sha256Update(context_, data, size); }
  std::string finish() override;

 private:
  Sha256Context context_{};
};

// A digest through a provider's steps: its context and hash made at start, the pieces hashed,
// the value read and both released at finish. A step that fails gives the empty text, and the
// pieces after it are not handed over.
class ProviderStream : public StreamHash {
 public:
  ProviderStream(HashProvider& provider, AlgorithmId algorithm)
      : provider_(provider), algorithm_(algorithm) {}
  ~ProviderStream() override { release(); }
  ProviderStream(const ProviderStream&) = delete;
  ProviderStream& operator=(const ProviderStream&) = delete;

  void start() override;
  void add(const uint8_t* data, size_t size) override;
  std::string finish() override;
  // Whether the pieces so far went in; false once a step failed.
  bool good() const { return good_; }

 private:
  void release();

  HashProvider& provider_;
  AlgorithmId algorithm_;
  HashProvider::Context context_ = 0;
  HashProvider::Hash hash_ = 0;
  bool hasContext_ = false, hasHash_ = false, good_ = false;
};

// The stream of one digest kind; SHA-1 goes through the provider.
std::unique_ptr<StreamHash> newStreamHash(DigestKind kind, HashProvider& provider);

// All three over one stream, one after another on the caller's thread: for files small enough
// that handing them to other threads would cost more than hashing them.
class AllDigests {
 public:
  explicit AllDigests(HashProvider& provider);
  void start();
  void add(const uint8_t* data, size_t size);
  FileDigests finish();

 private:
  std::unique_ptr<StreamHash> streams_[kShownKindCount];
};

}  // namespace vorlix
