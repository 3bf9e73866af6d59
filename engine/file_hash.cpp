#include "engine/file_hash.h"

#include "base/text.h"
#include "engine/piece_buffer.h"

namespace vorlix {
namespace {

// Releases what one call made, the hash before its context, on every way out.
class ProviderHold {
 public:
  explicit ProviderHold(HashProvider& provider) : provider_(provider) {}
  ~ProviderHold() {
    if (hasHash_) provider_.destroyHash(hash_);
    if (hasContext_) provider_.releaseContext(context_);
  }
  ProviderHold(const ProviderHold&) = delete;
  ProviderHold& operator=(const ProviderHold&) = delete;

  bool acquire() {
    hasContext_ =
        provider_.acquireContext(context_, false) || provider_.acquireContext(context_, true);
    return hasContext_;
  }
  bool create(AlgorithmId algorithm) {
    hasHash_ = provider_.createHash(context_, algorithm, hash_);
    return hasHash_;
  }
  HashProvider::Hash hash() const { return hash_; }

 private:
  HashProvider& provider_;
  HashProvider::Context context_ = 0;
  HashProvider::Hash hash_ = 0;
  bool hasContext_ = false;
  bool hasHash_ = false;
};

// Reads the whole open file into the hash; false when it could not be read or hashed to its end.
bool hashWholeFile(FileHashTools& tools, HashProvider::Hash hash, WindowRef progressWindow,
                   int32_t pieceSize) {
  FileSource& file = tools.file;
  const uint64_t fileLength = file.length();
  uint64_t bytesDone = 0;
  uint8_t* const piece = alignedPiece(tools.piece, static_cast<size_t>(pieceSize));
  while (file.position() < fileLength) {
    const size_t got = file.read(piece, static_cast<size_t>(pieceSize));
    if (got == 0) return false;
    if (!tools.provider.hashData(hash, piece, static_cast<uint32_t>(got))) return false;
    bytesDone += got;
    if (progressWindow != 0) {
      const double share = static_cast<double>(bytesDone) / static_cast<double>(fileLength);
      tools.progress.setPosition(progressWindow, static_cast<int>(share * 100.0));
    }
  }
  return true;
}

}  // namespace

std::string hashFileWithProvider(FileHashTools& tools, const std::string& path,
                                 Given<AlgorithmId> algorithm, Given<WindowRef> progressWindow,
                                 Given<int32_t> pieceSize) {
  const int32_t piece = pieceSize.orDefault(kDefaultPieceSize);
  // A piece of no bytes would read nothing and pass off the empty message's digest as the file's.
  if (piece <= 0) return {};

  ProviderHold hold(tools.provider);
  if (!hold.acquire()) return {};
  if (!hold.create(algorithm.orDefault(kCalgMd5))) return {};

  // An unreadable file, or one read only in part, has no digest to show.
  if (!tools.file.open(path)) return {};
  const bool whole = hashWholeFile(tools, hold.hash(), progressWindow.value, piece);
  tools.file.close();
  if (!whole) return {};

  uint32_t hashSize = 0;
  tools.provider.hashSize(hold.hash(), hashSize);
  std::vector<uint8_t> value(hashSize, 0);
  uint32_t written = hashSize;
  if (!tools.provider.hashValue(hold.hash(), value.empty() ? nullptr : value.data(), written) ||
      written > value.size())
    return {};
  return hexText(value.data(), written);
}

}  // namespace vorlix
