// Threads that hash the pieces a reader hands them, each piece once and in the order given:
// three lanes, one per digest kind, for files of many pieces, or one lane for all three, for
// files of one small piece, whose handing over would otherwise cost as much as hashing them. The
// pieces pass through a small ring of buffers: the reader fills the next free one and goes on to
// the next piece, of this file or the next, while the lanes work, so reading and hashing overlap,
// and at most `ring` pieces are in memory.
//
// One reader (the batch's worker) calls every member; the lanes only ever wait for it and it
// for them. Their positions are atomic counters, waited for as SpinWait does.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

#include "engine/file_digests.h"
#include "engine/hash_provider.h"
#include "engine/spin_wait.h"

namespace vorlix {

class DigestLanes {
 public:
  enum class Lanes { OnePerDigest, OneForAll };
  DigestLanes(HashProvider& provider, size_t pieceSize, size_t ring, Lanes lanes);
  ~DigestLanes();  // lets the lanes finish what they were given, then ends them
  DigestLanes(const DigestLanes&) = delete;
  DigestLanes& operator=(const DigestLanes&) = delete;

  // A new file; its pieces follow, the last one marked. Files are taken in the order begun.
  int beginFile();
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

 private:
  struct File {
    FileDigests digests;     // written by the lanes, read once they have all passed lastPiece
    uint64_t lastPiece = 0;  // its last piece's number, once submitted
    bool lastSubmitted = false;
  };
  struct Piece {
    File* file = nullptr;
    size_t size = 0;
    bool first = false, last = false;
  };
  // The digests of kinds first to last, on the lane's thread.
  void lane(int number, int first, int last);
  // The lowest piece number that some lane has yet to hash.
  uint64_t slowestLane() const;

  std::vector<std::vector<uint8_t>> buffers_;
  std::vector<uint8_t*> pieces_;  // page-aligned, in buffers_
  std::vector<Piece> ring_;       // written by the reader before it counts the piece submitted
  std::unique_ptr<StreamHash> streams_[kShownKindCount];  // each used by one lane alone
  int lanes_ = 0;

  std::atomic<uint64_t> submitted_{0};                // pieces handed over so far
  std::atomic<uint64_t> next_[kShownKindCount] = {};  // the next piece of each lane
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
