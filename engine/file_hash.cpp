#include "engine/file_hash.h"

#include <algorithm>

#include "engine/file_digests.h"
#include "engine/piece_buffer.h"

namespace vorlix {

std::string hashFileWithProvider(FileHashTools& tools, FileSource& source, const FilePath& path,
                                 std::optional<AlgorithmId> algorithm,
                                 std::optional<WindowRef> progressWindow,
                                 std::optional<int32_t> pieceSize) {
  const int32_t pieceBytes = pieceSize.value_or(kDefaultPieceSize);
  // A piece of no bytes would read nothing and pass off the empty message's digest as the file's.
  if (pieceBytes <= 0) return {};
  // What the provider made is released on every way out, the hash before its context.
  ProviderStream stream(tools.provider, algorithm.value_or(kCalgMd5));
  stream.start();
  if (!stream.good() || !source.open(path)) return {};
  const std::optional<uint64_t> fileLength = source.length();
  if (!fileLength) {
    source.close();
    return {};
  }
  // Exactly fileLength bytes, each read asking for no more than is left: a file whose reads end
  // early, or whose length is another at the end, is not the file of fileLength bytes.
  const size_t most = static_cast<size_t>(pieceBytes);
  const WindowRef window = progressWindow.value_or(0);
  uint8_t* const piece = alignedPiece(tools.piece, most);
  uint64_t bytesDone = 0;
  bool whole = true;
  while (bytesDone < *fileLength) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(most, *fileLength - bytesDone));
    const size_t got = std::min(source.read(piece, want), want);
    stream.add(piece, got);
    if (got == 0 || !stream.good()) {
      whole = false;
      break;
    }
    bytesDone += got;
    if (window != 0) {
      const double share = static_cast<double>(bytesDone) / static_cast<double>(*fileLength);
      tools.progress.setPosition(window, static_cast<int>(share * 100.0));
    }
  }
  whole = whole && source.length() == fileLength;
  source.close();
  return whole ? stream.finish() : std::string();
}

}  // namespace vorlix
