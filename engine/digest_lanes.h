// Threads that hash the pieces a reader hands them, each piece once and in the order given:
// a lane per digest kind for files of many pieces, while there are cores for them, or one lane
// for all the kinds of files of one small piece, whose handing over would otherwise cost as much
// as hashing them. Each file names the kinds it needs. The pieces pass through a small ring of
// buffers: the reader fills the next free one and goes on to the next piece, of this file or the
// next, while the lanes work, so reading and hashing overlap, and at most `ring` pieces are in
// memory.
//
// One reader (the batch's worker) calls every member; the lanes only ever wait for it and it
// for them. Their positions are atomic counters, waited for as SpinWait does.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <thread>
#include <vector>

#include "engine/digest_kinds.h"
#include "engine/file_digests.h"
#include "engine/spin_wait.h"

namespace vorlix {

class DigestLanes {
 public:
  enum class Lanes { OnePerKind, OneForAll };
  // With OnePerKind, a lane starts for each kind when a file first needs it, up to mostLanes;
  // a kind after those joins the lane with the least work.
  DigestLanes(size_t pieceSize, size_t ring, Lanes lanes, unsigned mostLanes = coresHere());
  ~DigestLanes();  // lets the lanes finish what they were given, then ends them
  DigestLanes(const DigestLanes&) = delete;
  DigestLanes& operator=(const DigestLanes&) = delete;

  static unsigned coresHere();

  // A new file and the kinds of digest it needs; its pieces follow, the last one marked. Files
  // are taken in the order begun.
  int beginFile(DigestKinds kinds);
  // The buffer for the next piece, of pieceSize bytes; waits until the lanes have let one go.
  uint8_t* nextBuffer();
  // Hands the buffer from nextBuffer, holding size bytes of the file begun last, to every lane.
  // The last piece may hold nothing.
  void submit(int file, size_t size, bool last);
  // Whether all digests of a file whose last piece was submitted are in; take() waits for them
  // and hands them over, once. Every file is taken, in the order begun, those whose digests are
  // not wanted too.
  bool ready(int file) const;
  FileDigests take(int file);

  // The lanes started so far.
  int lanes() const { return lanes_; }
  // The bytes of its buffers.
  size_t bufferBytes() const {
    size_t bytes = 0;
    for (const auto& buffer : buffers_) bytes += buffer.size();
    return bytes;
  }

 private:
  struct File {
    FileDigests digests;     // its kinds set at the start; each lane writes those of its kinds
    uint64_t lastPiece = 0;  // its last piece's number, once submitted
    bool lastSubmitted = false;
  };
  struct Piece {
    File* file = nullptr;
    size_t size = 0;
    bool first = false, last = false;
  };
  static constexpr int kMostLanes = kDigestKindCount;

  // The reader's: the lane of each of these kinds, starting lanes as they are needed.
  void assignLanes(DigestKinds kinds);
  void startLane(DigestKinds kinds);
  // The digests of the lane's kinds, on its thread.
  void lane(int number);
  // The lowest piece number that some lane has yet to hash.
  uint64_t slowestLane() const;

  std::vector<std::vector<uint8_t>> buffers_;
  std::vector<uint8_t*> pieces_;  // page-aligned, in buffers_
  std::vector<Piece> ring_;       // written by the reader before it counts the piece submitted
  // Each kind's hash, used by the lane of that kind alone.
  std::array<DigestHash, kDigestKindCount> hashes_ = {
      DigestHash(DigestKind::Md5),    DigestHash(DigestKind::Sha1),
      DigestHash(DigestKind::Sha256), DigestHash(DigestKind::Sha512),
      DigestHash(DigestKind::Sha224), DigestHash(DigestKind::Sha384),
      DigestHash(DigestKind::Blake2b)};
  const Lanes mode_;
  const int mostLanes_;

  // The reader's alone: the kinds that have a lane, and the work of each lane.
  DigestKinds assigned_;
  int work_[kMostLanes] = {};
  int lanes_ = 0;
  // Each lane's kinds, set before the first piece that needs them is submitted; only grows.
  std::atomic<uint8_t> laneKinds_[kMostLanes] = {};

  std::atomic<uint64_t> submitted_{0};           // pieces handed over so far
  std::atomic<uint64_t> next_[kMostLanes] = {};  // the next piece of each lane
  std::atomic<bool> stop_{false};
  // The reader's alone: the files begun and not yet taken, the first of them numbered firstFile_.
  // The lanes reach a file through its pieces; its place stays while others are added.
  std::deque<File> files_;
  int firstFile_ = 0;
  bool startsFile_ = false;  // the next piece is the first of the file begun last

  SpinWait wait_;
  std::vector<std::thread> threads_;
};

}  // namespace vorlix
