#include "engine/file_hash.h"

#include <algorithm>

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

struct Pass {
  FileHashTools& tools;
  HashProvider::Hash hash;
  WindowRef progressWindow;
  size_t pieceSize;
};

// Reads exactly fileLength bytes of the open file into the hash, asking for no more than is left.
// fileLength was taken just before; a file whose reads end early, or whose length is another at
// the end of the pass, is not the file of fileLength bytes, and has no digest.
HashFailure hashWholeFile(const Pass& pass, FileSource& file, uint64_t fileLength) {
  uint64_t bytesDone = 0;
  uint8_t* const piece = alignedPiece(pass.tools.piece, pass.pieceSize);
  while (bytesDone < fileLength) {
    const size_t want =
        static_cast<size_t>(std::min<uint64_t>(pass.pieceSize, fileLength - bytesDone));
    const size_t got = std::min(file.read(piece, want), want);
    if (got == 0) return HashFailure::Read;
    if (!pass.tools.provider.hashData(pass.hash, piece, static_cast<uint32_t>(got)))
      return HashFailure::Hash;
    bytesDone += got;
    if (pass.progressWindow != 0) {
      const double share = static_cast<double>(bytesDone) / static_cast<double>(fileLength);
      pass.tools.progress.setPosition(pass.progressWindow, static_cast<int>(share * 100.0));
    }
  }
  return file.length() == fileLength ? HashFailure::None : HashFailure::Read;
}

// The digest once the file is closed; the empty text when the provider cannot give it.
std::string digestOf(HashProvider& provider, HashProvider::Hash hash) {
  uint32_t hashSize = 0;
  provider.hashSize(hash, hashSize);
  std::vector<uint8_t> value(hashSize, 0);
  uint32_t written = hashSize;
  if (!provider.hashValue(hash, value.empty() ? nullptr : value.data(), written) ||
      written > value.size())
    return {};
  return hexText(value.data(), written);
}

// The steps around one pass: the provider's context and hash first, the file's pass, the file
// closed, then the digest. open() makes the file ready from its first byte and tells its length,
// or fails and leaves nothing open of its own. A provider that fails leaves the file untouched.
template <class Open>
FileDigest hashWith(FileHashTools& tools, FileSource& file, Open open, Given<AlgorithmId> algorithm,
                    Given<WindowRef> progressWindow, Given<int32_t> pieceSize) {
  const int32_t piece = pieceSize.orDefault(kDefaultPieceSize);
  // A piece of no bytes would read nothing and pass off the empty message's digest as the file's.
  if (piece <= 0) return {{}, HashFailure::Hash};
  ProviderHold hold(tools.provider);
  if (!hold.acquire() || !hold.create(algorithm.orDefault(kCalgMd5)))
    return {{}, HashFailure::Hash};
  uint64_t length = 0;
  if (const HashFailure opened = open(length); opened != HashFailure::None) return {{}, opened};
  const HashFailure read = hashWholeFile(
      {tools, hold.hash(), progressWindow.value, static_cast<size_t>(piece)}, file, length);
  file.close();
  if (read != HashFailure::None) return {{}, read};
  std::string hex = digestOf(tools.provider, hold.hash());
  const HashFailure failure = hex.empty() ? HashFailure::Hash : HashFailure::None;
  return {std::move(hex), failure};
}

}  // namespace

std::string hashFileWithProvider(FileHashTools& tools, FileSource& source, const FilePath& path,
                                 Given<AlgorithmId> algorithm, Given<WindowRef> progressWindow,
                                 Given<int32_t> pieceSize) {
  const auto open = [&](uint64_t& length) {
    if (!source.open(path)) return HashFailure::Open;
    const auto taken = source.length();
    if (!taken) {
      source.close();
      return HashFailure::Read;
    }
    length = *taken;
    return HashFailure::None;
  };
  return hashWith(tools, source, open, algorithm, progressWindow, pieceSize).hex;
}

FileDigest hashOpenFileWithProvider(FileHashTools& tools, FileSource& file, uint64_t length,
                                    Given<AlgorithmId> algorithm, Given<WindowRef> progressWindow,
                                    Given<int32_t> pieceSize) {
  // Still the caller's to close when the pass does not reach the file.
  const auto rewind = [&](uint64_t& expected) {
    expected = length;
    return file.rewind() ? HashFailure::None : HashFailure::Read;
  };
  return hashWith(tools, file, rewind, algorithm, progressWindow, pieceSize);
}

}  // namespace vorlix
