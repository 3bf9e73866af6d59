#include "engine/digest_lanes.h"

#include <utility>

#include "engine/piece_buffer.h"

namespace vorlix {

DigestLanes::DigestLanes(HashProvider& provider, size_t pieceSize, size_t ring)
    : buffers_(ring), ring_(ring) {
  for (auto& buffer : buffers_) pieces_.push_back(alignedPiece(buffer, pieceSize));
  for (int kind = 0; kind < kDigestKindCount; ++kind)
    streams_[kind] = newStreamHash(static_cast<DigestKind>(kind), provider);
  for (int kind = 0; kind < kDigestKindCount; ++kind)
    threads_.emplace_back([this, kind] { lane(kind); });
}

DigestLanes::~DigestLanes() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  for (auto& thread : threads_) thread.join();
}

int DigestLanes::beginFile() {
  const std::lock_guard<std::mutex> lock(mutex_);
  startingFile_ = files_;
  results_[files_];
  return files_++;
}

uint8_t* DigestLanes::nextBuffer() {
  std::unique_lock<std::mutex> lock(mutex_);
  const size_t slot = submitted_ % ring_.size();
  room_.wait(lock, [&] { return ring_[slot].pending == 0; });
  return pieces_[slot];
}

void DigestLanes::submit(int file, size_t size, bool last) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    Piece& piece = ring_[submitted_ % ring_.size()];
    piece.file = file;
    piece.size = size;
    piece.first = startingFile_ == file;
    piece.last = last;
    piece.pending = kDigestKindCount;
    startingFile_ = -1;
    ++submitted_;
  }
  work_.notify_all();
}

bool DigestLanes::ready(int file) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto found = results_.find(file);
  return found != results_.end() && found->second.lanesDone == kDigestKindCount;
}

FileDigests DigestLanes::take(int file) {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return results_[file].lanesDone == kDigestKindCount; });
  FileDigests digests = std::move(results_[file].digests);
  results_.erase(file);
  return digests;
}

void DigestLanes::lane(int kind) {
  StreamHash& stream = *streams_[kind];
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stop_ || next_[kind] < submitted_; });
    if (next_[kind] >= submitted_) return;  // stopped, with nothing left to hash
    const size_t slot = next_[kind] % ring_.size();
    const Piece piece = ring_[slot];
    lock.unlock();
    if (piece.first) stream.start();
    stream.add(pieces_[slot], piece.size);
    std::string hex;
    if (piece.last) hex = stream.finish();
    lock.lock();
    ++next_[kind];
    if (piece.last) {
      Result& result = results_[piece.file];
      (kind == 0   ? result.digests.md5
       : kind == 1 ? result.digests.sha1
                   : result.digests.sha256) = std::move(hex);
      if (++result.lanesDone == kDigestKindCount) done_.notify_all();
    }
    if (--ring_[slot].pending == 0) room_.notify_one();
  }
}

}  // namespace vorlix
