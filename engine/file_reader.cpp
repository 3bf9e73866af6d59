#include "engine/file_reader.h"

#include <algorithm>

#include "engine/batch.h"
#include "engine/piece_buffer.h"

namespace vorlix {

bool FileReader::readWhole(FileSource& file, const FileEntry& entry, bool entryRead,
                           Hashing& hashing,
                           const std::function<bool(std::uint64_t pieces)>& eachPiece,
                           std::string* bytes) {
  const std::optional<uint64_t> atStart =
      entryRead ? std::optional<uint64_t>(static_cast<uint64_t>(entry.size)) : file.length();
  if (!atStart) {
    file.close();
    return false;
  }
  const uint64_t length = *atStart;
  if (bytes) bytes->reserve(static_cast<std::size_t>(length));
  // A file kept whole, a checksum list, has its digests made on the worker: the lanes' buffers
  // would only hold its bytes a second time.
  DigestLanes* const lanes = bytes ? nullptr : lanesFor(length);
  const bool onWorker = lanes == nullptr;
  if (onWorker) {
    onWorker_.start(hashing.kinds);
  } else {
    hashing.lanes = lanes;
    hashing.lane = lanes->beginFile(hashing.kinds);
  }
  uint64_t pieces = 0, done = 0;
  bool whole = true;
  while (done < length) {
    ++pieces;
    const std::size_t want =
        static_cast<std::size_t>(std::min<uint64_t>(kPieceSize, length - done));
    uint8_t* const piece = onWorker ? alignedPiece(piece_, want) : lanes->nextBuffer();
    const std::size_t got = std::min(file.read(piece, want), want);
    if (got == 0) {
      whole = false;
      break;
    }
    done += got;
    if (bytes) bytes->append(reinterpret_cast<const char*>(piece), got);
    if (onWorker)
      onWorker_.update(piece, got);
    else
      lanes->submit(hashing.lane, got, done == length);
    if (!eachPiece(pieces) && done != length) {
      whole = false;
      break;
    }
  }
  whole = whole && isStill(file, entry, entryRead, length);
  file.close();
  if (onWorker) {
    hashing.digests = onWorker_.finish();
  } else if (length == 0 || done != length) {
    // The lanes end the file they began with a piece of nothing: an empty file's digests, or
    // those of a file cut short, which are never told.
    lanes->nextBuffer();
    lanes->submit(hashing.lane, 0, true);
  }
  return whole;
}

bool FileReader::ready(const Hashing& hashing) {
  return !hashing.lanes || hashing.lanes->ready(hashing.lane);
}

std::vector<Digest> FileReader::take(Hashing& hashing) {
  if (hashing.lanes) {
    hashing.digests = hashing.lanes->take(hashing.lane);
    hashing.lanes = nullptr;
  }
  std::vector<Digest> digests;
  forEachKind(hashing.digests.kinds,
              [&](DigestKind kind) { digests.push_back(hashing.digests[kind]); });
  return digests;
}

DigestLanes* FileReader::lanesFor(uint64_t length) {
  // The lanes are made for the first file that needs them.
  if (length < onWorkerBelow_) return nullptr;
  if (length < splitFrom_) {
    if (!together_)
      together_ = std::make_unique<DigestLanes>(
          static_cast<std::size_t>(std::min<uint64_t>(splitFrom_, kPieceSize)), kPiecesInMemory,
          DigestLanes::Lanes::OneForAll);
    return together_.get();
  }
  if (!split_)
    split_ =
        std::make_unique<DigestLanes>(kPieceSize, kPiecesInMemory, DigestLanes::Lanes::OnePerKind);
  return split_.get();
}

bool FileReader::isStill(FileSource& file, const FileEntry& atStart, bool entryRead,
                         uint64_t length) {
  // Of the length read, and, where its entry could be read at the start, with the same write
  // and change times.
  if (file.length() != length) return false;
  if (!entryRead) return true;
  const FileEntry now = file.entry();
  return now.readable && now.writeStamp == atStart.writeStamp &&
         now.changeStamp == atStart.changeStamp;
}

namespace {

std::size_t ringBytes(std::size_t pieceSize) {
  return kPiecesInMemory * alignedPieceBytes(pieceSize);
}

std::size_t onWorkerBytes(uint64_t length) {
  return alignedPieceBytes(static_cast<std::size_t>(std::min<uint64_t>(length, kPieceSize)));
}

}  // namespace

std::size_t FileReader::bytesHeld() const {
  return piece_.size() + (together_ ? together_->bufferBytes() : 0) +
         (split_ ? split_->bufferBytes() : 0);
}

std::size_t FileReader::moreBytesFor(uint64_t length) const {
  if (length < onWorkerBelow_) {
    const std::size_t wanted = onWorkerBytes(length);
    return wanted > piece_.size() ? wanted - piece_.size() : 0;
  }
  if (length < splitFrom_)
    return together_
               ? 0
               : ringBytes(static_cast<std::size_t>(std::min<uint64_t>(splitFrom_, kPieceSize)));
  return split_ ? 0 : ringBytes(kPieceSize);
}

void FileReader::letLanesGo() {
  together_.reset();
  split_.reset();
}

}  // namespace vorlix
