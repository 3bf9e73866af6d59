#include "engine/batch.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include "engine/checksum_list.h"
#include "engine/digest_lanes.h"
#include "engine/file_digests.h"
#include "engine/listed_files.h"
#include "engine/open_ahead.h"
#include "engine/piece_buffer.h"
#include "engine/texts.h"

namespace vorlix {
namespace {

// part / whole * 100, divided first and truncated toward zero; kept inside int for the bar.
int percent(double part, double whole) {
  const double value = part / whole * 100.0;
  if (!(value > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(value < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// The share of members (or of a list's entries) started: i of count, divided first.
int shareOf(std::size_t i, std::size_t count) {
  return static_cast<int>(static_cast<double>(i) / static_cast<double>(count) * 100.0);
}

FileEntry unreadableEntry() {
  FileEntry entry = FileEntry::of(PathKind::File);
  entry.size = -1;
  entry.modified = LocalTime{100, 1, 1, 0, 0, 0};
  return entry;
}

// Where no code page is given: Latin-1, '?' for the rest.
class Latin1 : public AnsiCodePage {
 public:
  std::u16string decode(std::string_view bytes) const override {
    std::u16string text;
    for (const char byte : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(byte));
    return text;
  }
  std::string encode(std::u16string_view text) const override {
    std::string bytes;
    for (const char16_t unit : text) bytes += unit < 0x100 ? static_cast<char>(unit) : '?';
    return bytes;
  }
};

// A file's identity in a batch, as Windows names files: separators alike, ASCII case ignored.
std::u16string identityOf(const FilePath& path) {
  std::u16string key = utf16Of(path);
  for (char16_t& c : key) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c == u'/') c = u'\\';
  }
  return key;
}

// A digest that a checksum list gives for a file.
struct ListedDigest {
  DigestKind kind;
  std::string hex;
};

// A file from its listing to its last report. The host hears of a file only once every file
// before it has been told whole, so rows and cells arrive in list order, while the reading of
// the next file goes on beside the hashing of the last.
struct FileInWork {
  ListedFile listing;
  std::u16string identity;
  bool listed = false;
  int row = 0;
  Progress latest;         // where the file stands; the host gets it once the file is listed
  bool pieceRead = false;  // its latest holds the bar of its own reading
  bool read = false;
  bool empty = false;                        // no bytes: no SHA-1 pass to move the bar
  DigestKinds kinds = DigestKinds::shown();  // the digests it needs
  DigestLanes* lanes = nullptr;              // where it is hashed; none: on the worker
  int lane = -1;                             // its number there
  FileDigests digests;
  std::optional<Unread> unread;             // a listed file without digests
  std::vector<ListedDigest> listedDigests;  // what lists say of it
  std::optional<std::size_t> malformed;     // it was read as a checksum list
};

class BatchWorker {
 public:
  explicit BatchWorker(const BatchServices& services)
      : services_(services),
        host_(services.host),
        codePage_(services.codePage ? *services.codePage : latin1_),
        ahead_(services.files, services.openedAhead) {}

  void run(const std::vector<BatchMember>& members) {
    const std::size_t count = members.size();
    std::size_t wanted = 0;  // members handed to ahead_ so far, or passed over
    for (std::size_t i = 1; i <= count; ++i) {
      wantMembers(members, i - 1, wanted);
      if (!member(members[i - 1], shareOf(i, count))) {
        host_.ended();
        return;
      }
    }
    tell(true);
    host_.ended();
  }

 private:
  // A member that a list named before: it was read, and judged, there.
  bool readByAList(const std::u16string& identity) const {
    const auto seen = seen_.find(identity);
    return seen != seen_.end() && seen->second.fromList;
  }

  // Hands the members from the current one on to be opened ahead, as far as there is room, and
  // not past one that may be a checksum list until it is read: the files it names come first.
  // A file already on its way is not wanted twice; it is opened when it is read.
  void wantMembers(const std::vector<BatchMember>& members, std::size_t current,
                   std::size_t& wanted) {
    wanted = std::max(wanted, current);
    while (wanted < members.size() && ahead_.hasRoom()) {
      if (wanted > current && isChecksumFileName(utf16Of(members[wanted - 1].path))) return;
      const BatchMember& next = members[wanted++];
      std::u16string identity = identityOf(next.path);
      if (!readByAList(identity) && !ahead_.holds(identity))
        ahead_.want(next.path, std::move(identity));
    }
  }

  // The same for the files a list names, which are never read as lists themselves.
  void wantListed(const std::vector<FilePath>& paths, std::size_t current, std::size_t& wanted) {
    wanted = std::max(wanted, current);
    while (wanted < paths.size() && ahead_.hasRoom()) {
      const FilePath& next = paths[wanted++];
      std::u16string identity = identityOf(next);
      if (seen_.count(identity) == 0 && !ahead_.holds(identity))
        ahead_.want(next, std::move(identity));
    }
  }

  // False when the batch has to end here.
  bool member(const BatchMember& member, int batchShare) {
    const std::u16string identity = identityOf(member.path);
    if (readByAList(identity)) return true;
    const bool checksumName = isChecksumFileName(utf16Of(member.path));
    if (!fingerprint(member, identity, batchShare, std::nullopt, checksumName)) return false;
    if (!listed_) return true;
    const std::optional<ListedFiles> list = std::move(listed_);
    listed_.reset();
    const std::size_t entries = list->entries.size();
    std::size_t wanted = 0;
    for (std::size_t j = 1; j <= entries; ++j) {
      wantListed(list->paths, j - 1, wanted);
      const ChecksumEntry& entry = list->entries[j - 1];
      listedFile(list->paths[j - 1], {entry.kind, entry.digest}, shareOf(j, entries));
    }
    return true;
  }

  // A file a checksum list names: read as any other, unless the batch read it before.
  void listedFile(const FilePath& path, ListedDigest digest, int batchShare) {
    const std::u16string identity = identityOf(path);
    if (const auto seen = seen_.find(identity); seen != seen_.end()) {
      seen->second.fromList = true;
      if (seen->second.inWork) {
        seen->second.inWork->listedDigests.push_back(std::move(digest));
      } else {
        host_.digestListed(seen->second.row, digest.kind, std::move(digest.hex));
      }
      return;
    }
    const BatchMember member{codePage_.encode(utf16Of(path)), path};
    fingerprint(member, identity, batchShare, std::move(digest), false);
  }

  // Lists the file and reads it whole. False when the batch has to end here: for a member, a file
  // that cannot be read; a file that a list names (with `listed`) tells its failure, and the
  // batch goes on. A member with a checksum file's name that reads as one leaves its entries in
  // listed_.
  bool fingerprint(const BatchMember& member, const std::u16string& identity, int batchShare,
                   std::optional<ListedDigest> listed, bool checksumName) {
    // The file is opened first, and the open file itself tells its kind, the row's size and time
    // and the total of its progress, so all of them and every digest are of one file. A path that
    // does not open comes with what it names: nothing, a folder, or a file that cannot be opened.
    const bool fromList = listed.has_value();
    OpenAhead::Opened open = ahead_.take(member.path, identity);
    file_ = std::move(open.source);
    const bool opened = open.opened;
    FileEntry entry = std::move(open.entry);
    const std::string& path = member.text;
    if (entry.kind != PathKind::File) {
      file_->close();
      if (!fromList) return true;
      // A file that a list names gets its row even when it is not there.
      FileInWork& missing =
          begin(identity, batchShare,
                {fileNameOf(path, services_.isLead), "", "", path, member.path}, std::move(listed));
      missing.read = true;
      missing.unread = Unread::Missing;
      tell(false);
      return true;
    }
    const bool entryRead = entry.readable;
    if (!entryRead) entry = unreadableEntry();
    FileInWork& current = begin(identity, batchShare,
                                {fileNameOf(path, services_.isLead), sizeText(entry.size),
                                 modifiedText(entry.modified), path, member.path},
                                std::move(listed));
    tell(false);
    const bool keepBytes = checksumName && entry.size >= 0 &&
                           static_cast<uint64_t>(entry.size) <= kMaxChecksumFileBytes;
    std::optional<std::string> bytes;
    if (opened && readWhole(current, entry, entryRead, keepBytes ? &bytes.emplace() : nullptr)) {
      // Read as a list before the file is told, so that its row tells what the list held.
      if (bytes) {
        const std::u16string listPath = utf16Of(member.path);
        if (std::optional<ChecksumList> list = readChecksumList(*bytes, listPath, codePage_)) {
          listed_ = placeListedFiles(std::move(*list), listPath);
          current.malformed = listed_->malformed;
        }
      }
      tell(false);
      return true;
    }
    if (fromList) {
      // Its digests, if the lanes make any, are taken in turn and never told.
      file_->close();
      current.read = true;
      current.unread = opened ? Unread::ReadFailed : Unread::OpenFailed;
      tell(false);
      return true;
    }
    return failAt(current, opened ? kReadFailed : kOpenFailed);
  }

  FileInWork& begin(const std::u16string& identity, int batchShare, ListedFile listing,
                    std::optional<ListedDigest> listed) {
    FileInWork& file = inWork_.emplace_back();
    file.listing = std::move(listing);
    file.identity = identity;
    file.latest = {batchShare, fileShare_, Step::Md5, file.listing.path};
    if (listed) file.listedDigests.push_back(std::move(*listed));
    // A file's first row is the one that later lists judge.
    Seen& seen = seen_[identity];
    if (!seen.has) {
      seen.has = true;
      seen.inWork = &file;
    }
    seen.fromList = seen.fromList || listed.has_value();
    return file;
  }

  // Reads exactly the file's length at its start, for every digest at once: the open file's entry
  // tells it, or where that could not be read, the open file is asked. At the end the file must
  // still be of that length, with the same write and change times; every read asks for no more
  // than is left. False when the file is not that file all through, or its reads end before.
  // With bytes, they are kept there, for reading as a checksum list.
  bool readWhole(FileInWork& current, const FileEntry& entry, bool entryRead, std::string* bytes) {
    const std::optional<uint64_t> atStart =
        entryRead ? std::optional<uint64_t>(static_cast<uint64_t>(entry.size)) : file_->length();
    if (!atStart) {
      file_->close();
      return false;
    }
    const uint64_t length = *atStart;
    current.empty = length == 0;
    if (bytes) bytes->reserve(static_cast<std::size_t>(length));
    DigestLanes* const lanes = lanesFor(length);
    const bool onWorker = lanes == nullptr;
    if (onWorker) {
      onWorker_.start(current.kinds);
    } else {
      current.lanes = lanes;
      current.lane = lanes->beginFile(current.kinds);
    }
    // The total of the file's progress: the entry's size, as the row shows it.
    const double total = static_cast<double>(entry.size);
    uint64_t pieces = 0, done = 0;
    bool whole = true;
    while (done < length) {
      ++pieces;
      const std::size_t want =
          static_cast<std::size_t>(std::min<uint64_t>(kMd5PieceSize, length - done));
      uint8_t* const piece = onWorker ? alignedPiece(piece_, want) : lanes->nextBuffer();
      const std::size_t got = std::min(file_->read(piece, want), want);
      if (got == 0) {
        whole = false;
        break;
      }
      done += got;
      if (bytes) bytes->append(reinterpret_cast<const char*>(piece), got);
      if (onWorker)
        onWorker_.update(piece, got);
      else
        lanes->submit(current.lane, got, done == length);
      // Every piece weighs a whole kMd5PieceSize, so a short last piece passes 100.
      current.latest.file = entry.size == 0 ? 0 : percent(pieces * double(kMd5PieceSize), total);
      current.pieceRead = true;
      showProgress(current);
      tell(false);
    }
    whole = whole && isStill(entry, entryRead, length);
    file_->close();
    if (onWorker) {
      current.digests = onWorker_.finish();
    } else if (length == 0 || done != length) {
      // The lanes end the file they began with a piece of nothing: an empty file's digests, or
      // those of a file cut short, which are never told.
      lanes->nextBuffer();
      lanes->submit(current.lane, 0, true);
    }
    current.read = true;
    return whole;
  }

  // Where a file of this length is hashed; none: on the worker. The lanes are made for the first
  // file that needs them.
  DigestLanes* lanesFor(uint64_t length) {
    if (length < services_.hashedOnTheWorkerBelow) return nullptr;
    if (length < services_.digestsSplitFrom) {
      if (!together_)
        together_ = std::make_unique<DigestLanes>(
            static_cast<std::size_t>(std::min<uint64_t>(services_.digestsSplitFrom, kMd5PieceSize)),
            kPiecesInMemory, DigestLanes::Lanes::OneForAll);
      return together_.get();
    }
    if (!split_)
      split_ = std::make_unique<DigestLanes>(kMd5PieceSize, kPiecesInMemory,
                                             DigestLanes::Lanes::OnePerKind);
    return split_.get();
  }

  // The open file as the read found it at its start: of the length read, and, where its entry
  // could be read then, with the same write and change times.
  bool isStill(const FileEntry& atStart, bool entryRead, uint64_t length) {
    if (file_->length() != length) return false;
    if (!entryRead) return true;
    const FileEntry now = file_->entry();
    return now.readable && now.writeStamp == atStart.writeStamp &&
           now.changeStamp == atStart.changeStamp;
  }

  // Ends the batch at the current file: every file before it is told whole first, then the
  // current one is listed, then the failure.
  bool failAt(FileInWork& current, const char* why) {
    file_->close();
    current.read = true;
    current.lanes = nullptr;
    while (&inWork_.front() != &current) tellFront(true);
    if (!current.listed) list(current);
    host_.failure(kFileBefore + current.latest.path + why);
    inWork_.pop_front();
    return false;
  }

  // Tells the host of the files in work, in order, as far as they are ready: a file is listed
  // once every file before it was told whole, and told whole once all of it was read and its
  // digests are in. With wait, waits for the lanes, but never for a file still being read.
  void tell(bool wait) {
    while (!inWork_.empty() && tellFront(wait)) {
    }
  }

  // False when the first file in work cannot be told whole yet.
  bool tellFront(bool wait) {
    FileInWork& front = inWork_.front();
    if (!front.listed) list(front);
    if (!front.read) return false;
    if (front.lanes) {
      if (!wait && !front.lanes->ready(front.lane)) return false;
      front.digests = front.lanes->take(front.lane);
    }
    if (front.unread) {
      host_.fileUnread(front.row, *front.unread);
    } else {
      tellDigests(front);
    }
    for (ListedDigest& listed : front.listedDigests)
      host_.digestListed(front.row, listed.kind, std::move(listed.hex));
    if (front.malformed) host_.listRead(front.row, *front.malformed);
    // Later lists that name the file tell the host of its row at once.
    Seen& seen = seen_[front.identity];
    if (seen.inWork == &front) {
      seen.row = front.row;
      seen.inWork = nullptr;
    }
    inWork_.pop_front();
    return true;
  }

  // The host takes the digests as hex.
  void tellDigest(const FileInWork& file, DigestKind kind) {
    const Digest& digest = file.digests[kind];
    host_.digestReady(file.row, kind, hexText(digest.data(), digest.size()));
  }

  void tellDigests(FileInWork& file) {
    tellDigest(file, DigestKind::Md5);
    Progress sha1 = file.latest;
    sha1.file = fileShare_ = 0;
    sha1.step = Step::Sha1;
    host_.progress(sha1);
    // The SHA-1 and SHA-256 came from the same read: their pass is over as it begins.
    if (!file.empty) {
      sha1.file = fileShare_ = 100;
      host_.progress(sha1);
    }
    tellDigest(file, DigestKind::Sha1);
    tellDigest(file, DigestKind::Sha256);
  }

  // The file's row, its MD5 step with the bar where the file before it left it, and where its
  // reading stands when it was read on while the files before it were told.
  void list(FileInWork& file) {
    file.row = host_.fileListed(std::move(file.listing));
    file.listed = true;
    Progress listed = file.latest;
    listed.file = fileShare_;
    host_.progress(listed);
    if (file.pieceRead) showProgress(file);
  }

  void showProgress(FileInWork& file) {
    if (!file.listed) return;
    fileShare_ = file.latest.file;
    host_.progress(file.latest);
  }

  // The files of the batch that got a row, by identity.
  struct Seen {
    bool has = false;
    int row = -1;
    FileInWork* inWork = nullptr;  // while it is, its row may not be told yet
    bool fromList = false;         // a list named it
  };

  const BatchServices& services_;
  BatchHost& host_;
  Latin1 latin1_;
  const AnsiCodePage& codePage_;
  OpenAhead ahead_;
  std::unique_ptr<FileSource> file_;  // the file being read
  DigestHashes onWorker_;
  std::vector<uint8_t> piece_;             // of the files hashed on the worker
  std::unique_ptr<DigestLanes> together_;  // for files of one small piece
  std::unique_ptr<DigestLanes> split_;     // for larger files
  std::deque<FileInWork> inWork_;          // its references stay while others are added and taken
  std::map<std::u16string, Seen> seen_;
  std::optional<ListedFiles> listed_;  // of the member just read
  int fileShare_ = 0;                  // the file bar as the host was last told it
};

}  // namespace

void fingerprintBatch(const std::vector<BatchMember>& members, const BatchServices& services) {
  BatchWorker(services).run(members);
}

std::vector<BatchMember> membersOfList(const std::string& pathList, IsLeadByte isLead,
                                       const std::function<FilePath(const std::string&)>& exactOf) {
  std::vector<BatchMember> members;
  for (std::string& text : splitText(pathList, "\r\n", isLead)) {
    FilePath path = text.empty() ? FilePath() : exactOf(text);
    members.push_back({std::move(text), std::move(path)});
  }
  return members;
}

std::string sizeText(int64_t size) { return std::to_string(size); }

std::string modifiedText(const LocalTime& time) {
  char text[6 * 11 + 5 + 1];  // six ints of at most 11 characters, five separators
  const int length = std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", time.year, time.month,
                                   time.day, time.hour, time.minute, time.second);
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace vorlix
