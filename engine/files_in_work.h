// The files of a batch from their listing to their last report. The host hears of a file only
// once every file before it has been told whole, so files are listed and told in list order,
// while the reading of the next file goes on beside the hashing of the last. It also knows every
// file the batch has listed, by identity, for the checksum lists that name them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/batch_host.h"
#include "engine/file_reader.h"

namespace vorlix {

class FilesInWork {
 public:
  explicit FilesInWork(BatchHost& host) : host_(host) {}

  struct Seen;
  struct File {
    FileListed listing;      // until it is listed
    Seen* seen = nullptr;    // its identity's
    std::size_t number = 0;  // the host's, once listed
    bool listed = false;
    bool read = false;
    Progress latest;  // told once it is listed
    FileReader::Hashing hashing;
    std::optional<Unread> unread;
    std::vector<Digest> listedDigests;  // what lists said of it before it was told
    std::size_t malformed = 0;
  };

  // A file after all the others; its references stay while others are added and told. `listed`:
  // the digest of the list that names it.
  File& begin(FileListed listing, std::u16string identity, std::size_t member, std::size_t members,
              std::optional<Digest> listed);
  // Its pieces read so far; shown once it is listed.
  void piece(File& file, std::uint64_t pieces);
  // Tells the host of the files in order, as far as they are ready: a file is listed once every
  // file before it was told whole, and told whole once all of it was read and its digests are
  // in. With wait, waits for the lanes, but never for a file still being read.
  void tell(bool wait);
  // Ends the batch at `current`, the last file begun: every file before it is told whole, then
  // it is listed, then the failure.
  void failAt(File& current, std::string text);

  // A list names a file the batch has listed already: its first row is judged by the digest.
  // False when the batch has no such file.
  bool named(const std::u16string& identity, const Digest& digest);
  // Whether the batch has listed this file.
  bool knows(const std::u16string& identity) const { return seen_.count(identity) != 0; }
  // Whether a list named this file before: it was read, and judged, there.
  bool namedByAList(const std::u16string& identity) const;

  // What the batch knows of a file it listed, by the file's identity.
  struct Seen {
    File* inWork = nullptr;  // its first row's, while it is: its number may not be told yet
    std::size_t number = 0;
    bool fromList = false;  // a list named it
  };

 private:
  // False when the first file in work cannot be told whole yet.
  bool tellFront(bool wait);
  void list(File& file);

  BatchHost& host_;
  std::deque<File> files_;
  std::unordered_map<std::u16string, Seen> seen_;  // the files with a row, the first one of each
  std::size_t listed_ = 0;
};

}  // namespace vorlix
