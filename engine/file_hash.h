// Digest of a whole file through a hash provider, read in large pieces.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/file_source.h"
#include "engine/hash_provider.h"
#include "engine/progress_sink.h"

namespace vorlix {

constexpr int32_t kDefaultPieceSize = 4194304;

// The collaborators of one call; the piece buffer is the caller's and reused from call to call.
struct FileHashTools {
  HashProvider& provider;
  ProgressSink& progress;
  std::vector<uint8_t>& piece;
};

// Opens path through source and hashes the file to the length taken right after opening; the
// file is closed before the digest is read. Lower-case hex, or the empty text on any failure, a
// file that is not of that length all through the pass included. Optional parameters take their
// defaults only when not given (MD5, pieces of 4 MiB), so a given 0 stays 0; progress goes to
// progressWindow whenever it is not 0.
std::string hashFileWithProvider(FileHashTools& tools, FileSource& source, const FilePath& path,
                                 std::optional<AlgorithmId> algorithm = {},
                                 std::optional<WindowRef> progressWindow = {},
                                 std::optional<int32_t> pieceSize = {});

}  // namespace vorlix
