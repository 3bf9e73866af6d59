// What the batch worker tells the program around it, in its own words, as facts: a file it
// listed, what it learnt of a file, how far it has come, a failure the user must see, the end.
// Sizes are numbers, times are times and digests are bytes: the program decides what each looks
// like.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/vocabulary.h"
#include "engine/file_path.h"

namespace vorlix {

// Why a file that a checksum list names has no digests; the batch goes on.
enum class Unread : std::uint8_t { Missing, OpenFailed, ReadFailed };

// The batch's next file. Files are numbered from 0 in the order they are listed, and the other
// reports name them by that number.
struct FileListed {
  std::string text;        // the file's text in the code page, as handed in
  FilePath path;           // its exact path
  bool found = true;       // false: a file that a list names is not there, or is a folder
  std::int64_t size = -1;  // in bytes; -1 when its entry could not be read
  LocalTime modified;      // local time; 100-1-1 0:0:0 when its entry could not be read
};

// What the batch learnt of a file it listed: once it is read, its digests or why it has none,
// with what checksum lists say of it and, for a checksum list, its lines that were no entry.
// A list that names the file after that tells its digest in a FileRead of its own; where the
// file was read without that kind of digest, the FileRead of its reading again brings the kind.
struct FileRead {
  std::size_t file = 0;
  std::optional<Unread> unread;
  std::vector<Digest> digests;  // its own; a kind that could not be had is left out
  std::vector<Digest> listed;   // what lists give for it
  std::size_t malformed = 0;
  // A file that can only be a checksum list by its name, and in which no entry was found.
  bool noEntries = false;
};

// Where the batch stands; each replaces the one before, so the program may show the latest only.
struct Progress {
  std::size_t member = 0, members = 0;  // the file is the member-th of this many, from 1
  std::uint64_t pieces = 0;             // read of it so far (see kPieceSize)
  std::int64_t size = -1;               // as its row shows it
  bool hashed = false;                  // all its digests are in
  std::string text;                     // the file's text
};

// The batch ends early at a file: the text for the user, who has seen it when report() returns.
struct Failure {
  std::string text;
};

// The worker is done, whichever way; nothing of the batch follows.
struct Ended {};

using BatchReport = std::variant<FileListed, FileRead, Progress, Failure, Ended>;

class BatchHost {
 public:
  virtual ~BatchHost() = default;
  virtual void report(BatchReport report) = 0;
};

}  // namespace vorlix
