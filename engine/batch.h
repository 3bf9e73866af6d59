// The batch worker: reads every file of a list once and tells its host what it finds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/unicode.h"
#include "engine/batch_host.h"
#include "engine/file_path.h"
#include "engine/file_system.h"

namespace vorlix {

class VolumeSystem;

// The largest piece read at a time, for every digest; also the weight of one piece in the
// file's progress.
constexpr std::size_t kPieceSize = 3145728;
// Pieces in memory at most while the digest lanes work (see DigestLanes).
constexpr std::size_t kPiecesInMemory = 4;
// Files of fewer bytes are hashed by their reader itself: with several files read at once,
// handing them over would cost more than hashing them.
constexpr std::uint64_t kHashedOnTheWorkerBelow = 1048576;
// Files of fewer bytes go whole to one lane for all their digests; larger ones to a lane for
// each digest (see DigestLanes).
constexpr std::uint64_t kDigestsSplitFrom = 1048576;
// Files of fewer bytes are read and hashed by the walk of the list itself: under Wine handing
// such a file to a reader thread costs more than reading it.
constexpr std::uint64_t kReadByTheWalkBelow = 32768;
// Files opened ahead of the one being read, on a thread of their own (see OpenAhead).
constexpr std::size_t kOpenedAhead = 4;
// The bytes of pieces that the files read at once may hold in memory (see FileReaders): a
// large file holds kPiecesInMemory pieces, so four large files at once, and small ones beside
// them; under Wine each reader and lane thread costs about a MiB more.
constexpr std::size_t kBytesInFlight = 56u << 20;
// Files begun that may wait for the one before them to be told: enough for a large file and
// everything read beside it, and still little memory in a list of a million.
constexpr std::size_t kRowsAhead = 8192;

// Files read at once on this machine: about one for every two cores, each file's digests
// taking about two, at most 8, and 1 on two cores.
std::size_t filesAtOnceHere();

struct BatchServices {
  FileSystem& files;
  BatchHost& host;
  // The code page of the texts: a member without a text, and a file that a checksum list names,
  // get theirs in it, and a list in no Unicode form is read in it. None: Latin-1, '?' for the
  // rest.
  const AnsiCodePage* codePage = nullptr;
  // Tests move them to take one way or another for every file.
  std::uint64_t hashedOnTheWorkerBelow = kHashedOnTheWorkerBelow;
  std::uint64_t digestsSplitFrom = kDigestsSplitFrom;
  std::size_t openedAhead = kOpenedAhead;  // 0: each file is opened when it is read
  std::uint64_t readByTheWalkBelow = kReadByTheWalkBelow;
  std::size_t filesAtOnce = filesAtOnceHere();
  std::size_t bytesInFlight = kBytesInFlight;
  std::size_t rowsAhead = kRowsAhead;
  // Asked for each file's volume: files on one that seeks are read one at a time there. None:
  // every volume counts as solid-state.
  VolumeSystem* volumes = nullptr;
};

// Every member in order: a file is listed, read once for all its digests, and what was learnt of
// it told; the next file is listed only after that. Up to filesAtOnce files are read at once,
// later ones beside earlier ones, and wait their turn to be told; on a volume whose device seeks
// (or a share that cannot tell), one at a time. Members that are folders or name nothing are
// passed over. A file that cannot be opened or read whole ends the batch with a Failure. The
// host hears Ended last, whichever way the batch ends.
// A member that is a checksum file (by its name, with an entry) is followed by the files it
// names (placeListedFiles: never a stream, another machine or a device), in its order: each gets
// its row, or the row it got before in the batch, and what the list says of it; a file missing or
// unreadable gets its row all the same, and the batch goes on. A member that a list named before is
// not read again.
// The members go as the worker is done with each, so that what a batch holds of its list shrinks
// as its rows grow.
void fingerprintBatch(std::vector<BatchMember> members, const BatchServices& services);

}  // namespace vorlix
