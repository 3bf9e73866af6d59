#include "engine/digest_lanes.h"

#include <algorithm>
#include <utility>

#include "engine/piece_buffer.h"

namespace vorlix {
namespace {

// About how long each kind takes over a byte, against the others, on a processor with the SHA
// extensions and AVX2: which lane a kind joins when there are more kinds than cores.
constexpr int kWorkOf[kDigestKindCount] = {4, 2, 2, 3, 2, 3, 3};

}  // namespace

DigestLanes::DigestLanes(size_t pieceSize, size_t ring, Lanes lanes, unsigned mostLanes)
    : buffers_(ring),
      ring_(ring),
      mode_(lanes),
      mostLanes_(static_cast<int>(std::clamp(mostLanes, 1u, static_cast<unsigned>(kMostLanes)))) {
  for (auto& buffer : buffers_) pieces_.push_back(alignedPiece(buffer, pieceSize));
  if (mode_ == Lanes::OneForAll) {
    assigned_ = DigestKinds::all();
    startLane(DigestKinds::all());
  }
}

DigestLanes::~DigestLanes() {
  stop_ = true;
  wait_.wake();
  for (auto& thread : threads_) thread.join();
}

unsigned DigestLanes::coresHere() { return std::max(1u, std::thread::hardware_concurrency()); }

int DigestLanes::beginFile(DigestKinds kinds) {
  assignLanes(kinds);
  files_.emplace_back().digests.kinds = kinds;
  startsFile_ = true;
  return firstFile_ + static_cast<int>(files_.size()) - 1;
}

void DigestLanes::assignLanes(DigestKinds kinds) {
  forEachKind(kinds, [this](DigestKind kind) {
    const DigestKinds one{kind};
    if ((assigned_ & one) == one) return;
    assigned_ = assigned_ | one;
    if (lanes_ < mostLanes_) {
      work_[lanes_] = kWorkOf[static_cast<int>(kind)];
      startLane(one);
      return;
    }
    const int least = static_cast<int>(std::min_element(work_, work_ + lanes_) - work_);
    work_[least] += kWorkOf[static_cast<int>(kind)];
    laneKinds_[least].fetch_or(one.bits());
  });
}

void DigestLanes::startLane(DigestKinds kinds) {
  const int number = lanes_++;
  laneKinds_[number] = kinds.bits();
  // It has no part in the pieces before.
  next_[number] = submitted_.load();
  threads_.emplace_back([this, number] { lane(number); });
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
  FileDigests digests = files_.front().digests;
  files_.pop_front();
  ++firstFile_;
  return digests;
}

uint64_t DigestLanes::slowestLane() const {
  uint64_t slowest = submitted_.load();
  for (int lane = 0; lane < lanes_; ++lane) slowest = std::min(slowest, next_[lane].load());
  return slowest;
}

void DigestLanes::lane(int number) {
  std::atomic<uint64_t>& next = next_[number];
  for (;;) {
    const uint64_t mine = next.load();
    wait_.until([&] { return stop_ || submitted_.load() > mine; });
    if (submitted_.load() <= mine) return;  // stopped, with nothing left to hash
    const Piece piece = ring_[mine % ring_.size()];
    const uint8_t* bytes = pieces_[mine % ring_.size()];
    FileDigests& digests = piece.file->digests;
    const DigestKinds mineNow = DigestKinds::fromBits(laneKinds_[number].load()) & digests.kinds;
    forEachKind(mineNow, [&](DigestKind kind) {
      DigestHash& hash = hashes_[static_cast<size_t>(kind)];
      if (piece.first) hash = DigestHash(kind);
      hash.update(bytes, piece.size);
      if (piece.last) digests.put(hash.finish());
    });
    // Passing the piece lets its buffer go, and its file's digests be read.
    next.store(mine + 1);
    wait_.wake();
  }
}

}  // namespace vorlix
