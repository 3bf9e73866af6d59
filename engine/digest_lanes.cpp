#include "engine/digest_lanes.h"

#include <algorithm>
#include <utility>

#include "engine/piece_buffer.h"

namespace vorlix {

DigestLanes::DigestLanes(HashProvider& provider, size_t pieceSize, size_t ring, Lanes lanes)
    : buffers_(ring), ring_(ring) {
  for (auto& buffer : buffers_) pieces_.push_back(alignedPiece(buffer, pieceSize));
  for (int kind = 0; kind < kShownKindCount; ++kind)
    streams_[kind] = newStreamHash(static_cast<DigestKind>(kind), provider);
  if (lanes == Lanes::OneForAll) {
    lanes_ = 1;
    threads_.emplace_back([this] { lane(0, 0, kShownKindCount - 1); });
    return;
  }
  lanes_ = kShownKindCount;
  for (int kind = 0; kind < kShownKindCount; ++kind)
    threads_.emplace_back([this, kind] { lane(kind, kind, kind); });
}

DigestLanes::~DigestLanes() {
  stop_ = true;
  wait_.wake();
  for (auto& thread : threads_) thread.join();
}

int DigestLanes::beginFile() {
  files_.emplace_back();
  startsFile_ = true;
  return firstFile_ + static_cast<int>(files_.size()) - 1;
}

uint8_t* DigestLanes::nextBuffer() {
  const uint64_t next = submitted_.load();
  wait_.until([&] { return slowestLane() + ring_.size() > next; });
  return pieces_[next % ring_.size()];
}

void DigestLanes::submit(int file, size_t size, bool last) {
  const uint64_t number = submitted_.load();
  File& into = files_[static_cast<size_t>(file - firstFile_)];
  Piece& piece = ring_[number % ring_.size()];
  piece.file = &into;
  piece.size = size;
  piece.first = startsFile_;
  piece.last = last;
  startsFile_ = false;
  if (last) {
    into.lastPiece = number;
    into.lastSubmitted = true;
  }
  submitted_.store(number + 1);
  wait_.wake();
}

bool DigestLanes::ready(int file) const {
  const File& of = files_[static_cast<size_t>(file - firstFile_)];
  return of.lastSubmitted && slowestLane() > of.lastPiece;
}

FileDigests DigestLanes::take(int file) {
  wait_.until([&] { return ready(file); });
  // Files are taken in the order begun, so this is the first.
  FileDigests digests = std::move(files_.front().digests);
  files_.pop_front();
  ++firstFile_;
  return digests;
}

uint64_t DigestLanes::slowestLane() const {
  uint64_t slowest = next_[0].load();
  for (int lane = 1; lane < lanes_; ++lane) slowest = std::min(slowest, next_[lane].load());
  return slowest;
}

void DigestLanes::lane(int number, int first, int last) {
  std::atomic<uint64_t>& next = next_[number];
  for (;;) {
    const uint64_t mine = next.load();
    wait_.until([&] { return stop_ || submitted_.load() > mine; });
    if (submitted_.load() <= mine) return;  // stopped, with nothing left to hash
    const Piece piece = ring_[mine % ring_.size()];
    const uint8_t* bytes = pieces_[mine % ring_.size()];
    std::string* const into[kShownKindCount] = {&piece.file->digests.md5, &piece.file->digests.sha1,
                                                &piece.file->digests.sha256};
    for (int kind = first; kind <= last; ++kind) {
      StreamHash& stream = *streams_[kind];
      if (piece.first) stream.start();
      stream.add(bytes, piece.size);
      if (piece.last) *into[kind] = stream.finish();
    }
    // Passing the piece lets its buffer go, and its file's digests be read.
    next.store(mine + 1);
    wait_.wake();
  }
}

}  // namespace vorlix
