// What the batch worker tells the program around it, in its own words: a file it listed, a
// digest that is ready, what a checksum list says of a file, how far it has come, a failure the
// user must see, the end. It knows nothing of rows, cells, bars or boxes: the program decides
// what each report looks like.
#pragma once
#include <cstddef>
#include <string>

#include "base/vocabulary.h"
#include "engine/file_path.h"

namespace vorlix {

// A file the worker is about to hash: the texts of its row, and its exact path.
struct ListedFile {
  std::string name;      // the last component of the member's text
  std::string size;      // in bytes, "-1" when the entry could not be read
  std::string modified;  // local time, 2012-3-5 9:7:3
  std::string path;      // the member's text, as handed in
  FilePath exact;
};

// Which digest the worker is working at: it reads the file for MD5, and the SHA-1 (and SHA-256)
// follow from the same bytes.
enum class Step { Md5, Sha1 };

// Why a file that a checksum list names has no digests; the batch goes on.
enum class Unread { Missing, OpenFailed, ReadFailed };

struct Progress {
  int batch = 0;  // percent of the batch's members started, skipped members counted
  int file = 0;   // percent of the file hashed; a short last piece counts whole, so it may pass 100
  Step step = Step::Md5;
  std::string path;  // the member's text of the file in work
};

class BatchHost {
 public:
  virtual ~BatchHost() = default;
  // The file's row as this host's later calls name it.
  virtual int fileListed(ListedFile file) = 0;
  // Lower-case hex.
  virtual void digestReady(int row, DigestKind kind, std::string hex) = 0;
  // Where the batch stands now; each call replaces the one before, so the host may show only the
  // latest.
  virtual void progress(const Progress& now) = 0;
  // A checksum list names the row's file with this digest (lower-case hex). The row is the one
  // the file was listed in first, in this batch, before the list or after it.
  virtual void digestListed(int row, DigestKind kind, std::string hex) = 0;
  // A row of a file that a checksum list names and that has no digests: missing (or a folder,
  // its size and time unknown), or unreadable.
  virtual void fileUnread(int row, Unread why) = 0;
  // The row's file was read as a checksum list, and these of its lines were no entry.
  virtual void listRead(int row, std::size_t malformed) = 0;
  // The batch ends early at a file: the text for the user, who must have seen it before this
  // returns.
  virtual void failure(std::string text) = 0;
  // The worker is done, whichever way; nothing of the batch follows.
  virtual void ended() = 0;
};

}  // namespace vorlix
