// Reads one open file of a batch whole, once, for every digest: on the worker itself, or through
// digest lanes that hash while the worker reads on (see DigestLanes).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/vocabulary.h"
#include "engine/digest_kinds.h"
#include "engine/digest_lanes.h"
#include "engine/file_digests.h"
#include "engine/file_entry.h"
#include "engine/file_source.h"

namespace vorlix {

class FileReader {
 public:
  FileReader(std::uint64_t onWorkerBelow, std::uint64_t splitFrom)
      : onWorkerBelow_(onWorkerBelow), splitFrom_(splitFrom) {}

  // Where the digests of a file that was read are made.
  struct Hashing {
    DigestKinds kinds = DigestKinds::shown();  // the digests the file needs
    DigestLanes* lanes = nullptr;  // none: on the worker, and they are in `digests` already
    int lane = -1;                 // the file's number there
    FileDigests digests;
  };

  // Reads exactly the file's length at its start: its entry tells it, or where that could not be
  // read (not entryRead), the open file is asked. At the end the file must still be of that
  // length, with the same write and change times. Tells eachPiece the pieces read so far after
  // each one, and stops when it answers false; with bytes, keeps them there. Closes the file.
  // False when it is not that file all through, or its reads end before: its digests, if any
  // are made, are never to be told.
  bool readWhole(FileSource& file, const FileEntry& entry, bool entryRead, Hashing& hashing,
                 const std::function<bool(std::uint64_t pieces)>& eachPiece, std::string* bytes);

  // The bytes of pieces this reader holds, and how many more a file of this length would make
  // it hold.
  std::size_t bytesHeld() const;
  std::size_t moreBytesFor(std::uint64_t length) const;
  // Lets the lanes and their pieces go; they are made again for the next file that needs them.
  void letLanesGo();

  // Whether the digests are in; take() waits for them, each of the file's kinds once. Every file
  // read is taken, in order.
  static bool ready(const Hashing& hashing);
  static std::vector<Digest> take(Hashing& hashing);

 private:
  DigestLanes* lanesFor(std::uint64_t length);
  static bool isStill(FileSource& file, const FileEntry& atStart, bool entryRead,
                      std::uint64_t length);

  std::uint64_t onWorkerBelow_, splitFrom_;
  DigestHashes onWorker_;
  std::vector<std::uint8_t> piece_;        // of the files hashed on the worker
  std::unique_ptr<DigestLanes> together_;  // for files of one small piece
  std::unique_ptr<DigestLanes> split_;     // for larger files
};

}  // namespace vorlix
