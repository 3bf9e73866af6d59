// A provider for tests that records every step, fails where told, and otherwise hashes for real.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/builtin_provider.h"
#include "fakes/fake_file_source.h"

namespace vorlix::fakes {

class RecordingProvider : public HashProvider {
 public:
  // Step names as they appear in the log.
  static constexpr const char* kAcquire = "acquire";
  static constexpr const char* kAcquireSecond = "acquire2";
  static constexpr const char* kCreate = "create";
  static constexpr const char* kHashData = "hashData";
  static constexpr const char* kHashSize = "hashSize";
  static constexpr const char* kHashValue = "hashValue";
  static constexpr const char* kDestroy = "destroy";
  static constexpr const char* kRelease = "release";

  // step name -> the call of that step (counted from 1) that returns false.
  std::map<std::string, int> failAt;
  bool passData = true;  // false: hashData only counts (for huge generated files)
  EventLog* log = nullptr;

  EventLog steps;  // this provider's steps alone
  uint64_t bytesHashed = 0;
  int contextsLive = 0, hashesLive = 0;

  bool acquireContext(Context& context, bool secondMode) override {
    if (!step(secondMode ? kAcquireSecond : kAcquire)) return false;
    const bool ok = real_.acquireContext(context, secondMode);
    contextsLive += ok;
    return ok;
  }
  bool createHash(Context context, AlgorithmId algorithm, Hash& hash) override {
    if (!step(kCreate)) return false;
    const bool ok = real_.createHash(context, algorithm, hash);
    hashesLive += ok;
    return ok;
  }
  bool hashData(Hash hash, const uint8_t* data, uint32_t length) override {
    if (!step(kHashData)) return false;
    bytesHashed += length;
    return passData ? real_.hashData(hash, data, length) : true;
  }
  bool hashSize(Hash hash, uint32_t& size) override {
    return step(kHashSize) && real_.hashSize(hash, size);
  }
  bool hashValue(Hash hash, uint8_t* buffer, uint32_t& size) override {
    return step(kHashValue) && real_.hashValue(hash, buffer, size);
  }
  void destroyHash(Hash hash) override {
    step(kDestroy);
    --hashesLive;
    real_.destroyHash(hash);
  }
  void releaseContext(Context context) override {
    step(kRelease);
    --contextsLive;
    real_.releaseContext(context);
  }

 private:
  bool step(const std::string& name) {
    steps.push_back(name);
    if (log != nullptr) log->push_back(name);
    const int call = ++calls_[name];
    const auto fail = failAt.find(name);
    return fail == failAt.end() || fail->second != call;
  }
  BuiltinProvider real_;
  std::map<std::string, int> calls_;
};

}  // namespace vorlix::fakes
