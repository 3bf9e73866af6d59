// Digest of a whole file through a hash provider, read in large pieces.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/file_source.h"
#include "engine/hash_provider.h"
#include "engine/progress_sink.h"

namespace vorlix {

// An optional parameter with its was-given flag: the default replaces the value only when the
// flag is clear, so a given 0 stays 0.
template <class T>
struct Given {
  T value{};
  bool given = false;
  Given() = default;
  Given(T v) : value(v), given(true) {}  // NOLINT: implicit, so callers write the plain value
  T orDefault(T fallback) const { return given ? value : fallback; }
};

constexpr int32_t kDefaultPieceSize = 4194304;

// The collaborators of one call; the piece buffer is the caller's and reused from call to call.
struct FileHashTools {
  HashProvider& provider;
  FileSource& file;
  ProgressSink& progress;
  std::vector<uint8_t>& piece;
};

// Lower-case hex digest, or the empty text when the provider fails or the file cannot be read
// whole. Progress goes to progressWindow whenever it is not 0 (its flag is not consulted).
std::string hashFileWithProvider(FileHashTools& tools, const std::string& path,
                                 Given<AlgorithmId> algorithm = {},
                                 Given<WindowRef> progressWindow = {},
                                 Given<int32_t> pieceSize = {});

}  // namespace vorlix
