// Three threads, one per digest kind, that hash the pieces a reader hands them, each piece once
// and in the order given. The pieces pass through a small ring of buffers: the reader fills the
// next free one and goes on to the next piece, of this file or the next, while the lanes work,
// so reading and all three digests overlap, and at most `ring` pieces are in memory.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/file_digests.h"
#include "engine/hash_provider.h"

namespace vorlix {

class DigestLanes {
 public:
  DigestLanes(HashProvider& provider, size_t pieceSize, size_t ring);
  ~DigestLanes();  // lets the lanes finish what they were given, then ends them
  DigestLanes(const DigestLanes&) = delete;
  DigestLanes& operator=(const DigestLanes&) = delete;

  // A new file; its pieces follow, the last one marked.
  int beginFile();
  // The buffer for the next piece, of pieceSize bytes; waits until the lanes have let one go.
  uint8_t* nextBuffer();
  // Hands the buffer from nextBuffer, holding size bytes of file, to every lane. The last piece
  // may hold nothing.
  void submit(int file, size_t size, bool last);
  // Whether all three digests of a file whose last piece was submitted are in; and waiting for
  // them. take() hands them over, once.
  bool ready(int file);
  FileDigests take(int file);

 private:
  struct Piece {
    int file = 0;
    size_t size = 0;
    bool first = false, last = false;
    int pending = 0;  // lanes that have yet to hash it
  };
  struct Result {
    FileDigests digests;
    int lanesDone = 0;
  };
  void lane(int kind);

  std::vector<std::vector<uint8_t>> buffers_;
  std::vector<uint8_t*> pieces_;  // page-aligned, in buffers_
  std::vector<Piece> ring_;
  std::unique_ptr<StreamHash> streams_[kDigestKindCount];  // each used by its lane alone

  std::mutex mutex_;
  std::condition_variable work_;          // a piece was submitted, or the end came
  std::condition_variable room_;          // a buffer was let go
  std::condition_variable done_;          // a file's digests are in
  uint64_t submitted_ = 0;                // pieces handed over so far
  uint64_t next_[kDigestKindCount] = {};  // the next piece of each lane
  int files_ = 0;
  int startingFile_ = -1;  // the file whose first piece comes next, or -1
  std::map<int, Result> results_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace vorlix
