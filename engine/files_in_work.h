// The files of a batch from their listing to their last report. The host hears of a file only
// once every file before it has been told whole, so files are listed and told in list order,
// while later files are read beside it and wait their turn. It also knows every file the batch
// has listed, by identity, for the checksum lists that name them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory_resource>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/batch_host.h"
#include "engine/digest_kinds.h"

namespace vorlix {

class FilesInWork {
 public:
  // remember: every file is known by its identity for the lists that may come; without, only
  // the files that lists name are.
  FilesInWork(BatchHost& host, bool remember) : host_(host), remember_(remember) {}

  struct Seen;
  struct File {
    FileListed listing;      // until it is listed
    Seen* seen = nullptr;    // its identity's, where it is remembered
    std::size_t number = 0;  // the host's, once listed
    bool listed = false;
    bool read = false;                         // whole, with its digests, or not at all
    Progress latest;                           // told once it is listed
    DigestKinds kinds = DigestKinds::shown();  // the digests it needs
    std::vector<Digest> digests;
    std::optional<Unread> unread;
    std::optional<std::string> failure;  // the batch ends at it
    std::vector<Digest> listedDigests;   // what lists said of it before it was told
    std::size_t malformed = 0;
    bool noEntries = false;  // a checksum list by its name alone
    bool again = false;      // read again for kinds its first reading lacks: it has its row
  };

  // A file after all the others; its references stay while others are added and told. `listed`:
  // the digest of the list that names it, whose kind it is read for besides the shown ones.
  File& begin(FileListed listing, const std::u16string& identity, std::size_t member,
              std::size_t members, std::optional<Digest> listed);
  // A file the batch listed, to be read again for the kind of `listed`, which a list gives for it
  // and its reading lacks; its FileRead brings that digest alone, after its first.
  File& beginAgain(const std::u16string& identity, std::string text, std::int64_t size,
                   std::size_t member, std::size_t members, const Digest& listed);
  // Its pieces read so far; each one shown once it is listed.
  void piece(File& file, std::uint64_t pieces);
  // Tells the host of the files in order, as far as they are ready: a file is listed once every
  // file before it was told whole, and told whole once it was read and its digests are in.
  void tell();
  // The batch ends at the file: once every file before it is told whole, it is listed, then the
  // failure, and nothing after it.
  void fail(File& file, std::string text);
  bool ended() const { return ended_; }
  // Files begun and not yet told whole.
  std::size_t untold() const { return files_.size(); }

  // A list names a file the batch has listed already: its first row is judged by the digest.
  enum class Naming {
    New,       // the batch has no such file
    Judged,    // its row is judged by the digest
    LacksKind  // it was read without the digest's kind: read it again (beginAgain)
  };
  Naming named(const std::u16string& identity, const Digest& digest);
  // So many files may come to be remembered next, as a list's entries.
  void expect(std::size_t files) {
    if (remember_) seen_.reserve(seen_.size() + files);
  }
  // Whether the batch has listed this file.
  bool knows(const std::u16string& identity) const;
  // Whether a list named this file before: it was read, and judged, there.
  bool namedByAList(const std::u16string& identity) const;

  // What the batch knows of a file it listed, by the file's identity.
  struct Seen {
    File* inWork = nullptr;  // its first row's, while it is: its number may not be told yet
    std::uint32_t number = 0;
    bool fromList = false;  // a list named it
    bool unread = false;    // it has no digests: nothing more is to be read of it
    DigestKinds kinds;      // those it is read for
  };

 private:
  void list(File& file);

  BatchHost& host_;
  bool remember_;
  bool ended_ = false;
  // The file and digest a list named last once it was told: the same naming again changes
  // nothing, as a list that names one file many times has it.
  std::optional<std::pair<std::size_t, Digest>> lastNamed_;
  std::deque<File> files_;
  std::vector<File*> again_;  // the files read again that are not told yet: a few at most
  // An identity as the first 128 bits of its SHA-256: a batch of a million files remembers them
  // all in a few bytes each, and no two names come to one key.
  struct Key {
    std::uint64_t high = 0, low = 0;
    friend bool operator==(const Key& a, const Key& b) {
      return a.high == b.high && a.low == b.low;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const { return static_cast<std::size_t>(key.low); }
  };
  static Key keyOf(std::u16string_view identity);
  const Seen* find(const std::u16string& identity) const;

  // The files with a row, the first one of each, by their keys; the map's nodes are kept in
  // large blocks that go with the batch.
  std::pmr::monotonic_buffer_resource kept_;
  std::pmr::unordered_map<Key, Seen, KeyHash> seen_{&kept_};
  std::size_t listed_ = 0;
};

}  // namespace vorlix
