#include "engine/file_digests.h"

#include <algorithm>
#include <vector>

#include "base/text.h"

namespace vorlix {

void Md5Stream::add(const uint8_t* data, size_t size) {
  // The hasher counts in 32 bits; the worker's pieces are far smaller, but keep to it.
  constexpr size_t kMost = size_t(1) << 30;
  while (size > 0) {
    const size_t now = std::min(size, kMost);
    md5_.updateMemory(data, static_cast<int32_t>(now));
    data += now;
    size -= now;
  }
}

std::string Md5Stream::finish() {
  md5_.finish();
  return md5_.digestText();
}

std::string Sha256Stream::finish() {
  uint8_t digest[32];
  sha256Final(context_, digest);
  return hexText(digest, sizeof digest);
}

void ProviderStream::start() {
  release();
  hasContext_ =
      provider_.acquireContext(context_, false) || provider_.acquireContext(context_, true);
  hasHash_ = hasContext_ && provider_.createHash(context_, algorithm_, hash_);
  good_ = hasHash_;
}

void ProviderStream::add(const uint8_t* data, size_t size) {
  // The provider counts in 32 bits.
  constexpr size_t kMost = size_t(1) << 30;
  while (good_ && size > 0) {
    const size_t now = std::min(size, kMost);
    good_ = provider_.hashData(hash_, data, static_cast<uint32_t>(now));
    data += now;
    size -= now;
  }
}

std::string ProviderStream::finish() {
  std::string hex;
  if (good_) {
    uint32_t hashSize = 0;
    provider_.hashSize(hash_, hashSize);
    std::vector<uint8_t> value(hashSize, 0);
    uint32_t written = hashSize;
    if (provider_.hashValue(hash_, value.empty() ? nullptr : value.data(), written) &&
        written <= value.size())
      hex = hexText(value.data(), written);
  }
  release();
  return hex;
}

void ProviderStream::release() {
  // The hash goes before its context.
  if (hasHash_) provider_.destroyHash(hash_);
  if (hasContext_) provider_.releaseContext(context_);
  hasHash_ = hasContext_ = good_ = false;
}

std::unique_ptr<StreamHash> newStreamHash(DigestKind kind, HashProvider& provider) {
  switch (kind) {
    case DigestKind::Md5:
      return std::make_unique<Md5Stream>();
    case DigestKind::Sha1:
      return std::make_unique<ProviderStream>(provider, kCalgSha1);
    case DigestKind::Sha256:
    default:  // the others are not made yet
      break;
  }
  return std::make_unique<Sha256Stream>();
}

AllDigests::AllDigests(HashProvider& provider) {
  for (int k = 0; k < kShownKindCount; ++k)
    streams_[k] = newStreamHash(static_cast<DigestKind>(k), provider);
}

void AllDigests::start() {
  for (auto& stream : streams_) stream->start();
}

void AllDigests::add(const uint8_t* data, size_t size) {
  for (auto& stream : streams_) stream->add(data, size);
}

FileDigests AllDigests::finish() {
  FileDigests digests;
  digests.md5 = streams_[0]->finish();
  digests.sha1 = streams_[1]->finish();
  digests.sha256 = streams_[2]->finish();
  return digests;
}

}  // namespace vorlix
