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
  ProgressSink& progress;
  std::vector<uint8_t>& piece;
};

// Why a call gave no digest.
enum class HashFailure {
  None,
  Hash,  // the provider failed (or the piece size is not positive): nothing wrong with the file
  Open,  // the file could not be opened
  Read,  // it could not be read whole, or its length changed while it was read
};

struct FileDigest {
  std::string hex;  // lower case; empty on any failure
  HashFailure failure = HashFailure::None;
};

// Opens path through source and hashes the file to the length taken right after opening; the
// file is closed before the digest is read. Lower-case hex, or the empty text on any failure.
// Progress goes to progressWindow whenever it is not 0 (its flag is not consulted).
std::string hashFileWithProvider(FileHashTools& tools, FileSource& source, const FilePath& path,
                                 Given<AlgorithmId> algorithm = {},
                                 Given<WindowRef> progressWindow = {},
                                 Given<int32_t> pieceSize = {});

// The same over a file that the caller has opened and has just found `length` bytes long: read
// again from its first byte, and closed before the digest is read (left open when the provider
// fails before the pass). A file whose reads end before `length`, or whose length is another at
// the end of the pass, gives no digest.
FileDigest hashOpenFileWithProvider(FileHashTools& tools, FileSource& file, uint64_t length,
                                    Given<AlgorithmId> algorithm = {},
                                    Given<WindowRef> progressWindow = {},
                                    Given<int32_t> pieceSize = {});

}  // namespace vorlix
