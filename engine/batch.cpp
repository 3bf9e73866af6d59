#include "engine/batch.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <limits>
#include <memory>
#include <optional>

#include "engine/digest_lanes.h"
#include "engine/file_digests.h"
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

FileEntry unreadableEntry() {
  FileEntry entry = FileEntry::of(PathKind::File);
  entry.size = -1;
  entry.modified = LocalTime{100, 1, 1, 0, 0, 0};
  return entry;
}

// A file from its listing to its last digest. The host hears of a file only once every file
// before it has been told whole, so rows and cells arrive in list order, while the reading of
// the next file goes on beside the hashing of the last.
struct FileInWork {
  ListedFile listing;
  bool listed = false;
  int row = 0;
  Progress latest;         // where the file stands; the host gets it once the file is listed
  bool pieceRead = false;  // its latest holds the bar of its own reading
  bool read = false;
  bool empty = false;            // no bytes: no SHA-1 pass to move the bar
  DigestLanes* lanes = nullptr;  // where it is hashed; none: on the worker
  int lane = -1;                 // its number there
  FileDigests digests;
};

class BatchWorker {
 public:
  explicit BatchWorker(const BatchServices& services)
      : services_(services),
        host_(services.host),
        file_(services.files.newSource()),
        onWorker_(services.provider) {}

  void run(const std::vector<BatchMember>& members) {
    const std::size_t count = members.size();
    for (std::size_t i = 1; i <= count; ++i) {
      if (!fingerprint(members[i - 1], i, count)) {
        host_.ended();
        return;
      }
    }
    tell(true);
    host_.ended();
  }

 private:
  // False when the batch has to end here.
  bool fingerprint(const BatchMember& member, std::size_t index, std::size_t count) {
    // The file is opened first, and the open file itself tells its kind, the row's size and time
    // and the total of its progress, so all of them and every digest are of one file. Only a
    // path that does not open is looked up by name: nothing, a folder, or a file that cannot be
    // opened.
    const bool opened = file_->open(member.path);
    FileEntry entry = opened ? file_->entry() : services_.files.entry(member.path);
    if (entry.kind != PathKind::File) {
      file_->close();
      return true;
    }
    const bool entryRead = entry.readable;
    if (!entryRead) entry = unreadableEntry();
    const std::string& path = member.text;
    FileInWork& current = inWork_.emplace_back();
    current.listing = {fileNameOf(path, services_.isLead), sizeText(entry.size),
                       modifiedText(entry.modified), path, member.path};
    current.latest = {
        static_cast<int>(static_cast<double>(index) / static_cast<double>(count) * 100.0),
        fileShare_, Step::Md5, path};
    tell(false);
    if (!opened) return failAt(current, kOpenFailed);
    if (!readWhole(current, entry, entryRead)) return failAt(current, kReadFailed);
    tell(false);
    return true;
  }

  // Reads exactly the file's length at its start, for every digest at once: the open file's entry
  // tells it, or where that could not be read, the open file is asked. At the end the file must
  // still be of that length, with the same write and change times; every read asks for no more
  // than is left. False when the file is not that file all through, or its reads end before.
  bool readWhole(FileInWork& current, const FileEntry& entry, bool entryRead) {
    const std::optional<uint64_t> atStart =
        entryRead ? std::optional<uint64_t>(static_cast<uint64_t>(entry.size)) : file_->length();
    if (!atStart) {
      file_->close();
      return false;
    }
    const uint64_t length = *atStart;
    current.empty = length == 0;
    DigestLanes* const lanes = lanesFor(length);
    const bool onWorker = lanes == nullptr;
    if (onWorker) {
      onWorker_.start();
    } else {
      current.lanes = lanes;
      current.lane = lanes->beginFile();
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
      if (onWorker)
        onWorker_.add(piece, got);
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
            services_.provider,
            static_cast<std::size_t>(std::min<uint64_t>(services_.digestsSplitFrom, kMd5PieceSize)),
            kPiecesInMemory, DigestLanes::Lanes::OneForAll);
      return together_.get();
    }
    if (!split_)
      split_ = std::make_unique<DigestLanes>(services_.provider, kMd5PieceSize, kPiecesInMemory,
                                             DigestLanes::Lanes::OnePerDigest);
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
    host_.digestReady(front.row, DigestKind::Md5, std::move(front.digests.md5));
    Progress sha1 = front.latest;
    sha1.file = fileShare_ = 0;
    sha1.step = Step::Sha1;
    host_.progress(sha1);
    // The SHA-1 and SHA-256 came from the same read: their pass is over as it begins.
    if (!front.empty) {
      sha1.file = fileShare_ = 100;
      host_.progress(sha1);
    }
    host_.digestReady(front.row, DigestKind::Sha1, std::move(front.digests.sha1));
    host_.digestReady(front.row, DigestKind::Sha256, std::move(front.digests.sha256));
    inWork_.pop_front();
    return true;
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

  const BatchServices& services_;
  BatchHost& host_;
  std::unique_ptr<FileSource> file_;  // every file of the batch is read through this one
  AllDigests onWorker_;
  std::vector<uint8_t> piece_;             // of the files hashed on the worker
  std::unique_ptr<DigestLanes> together_;  // for files of one small piece
  std::unique_ptr<DigestLanes> split_;     // for larger files
  std::deque<FileInWork> inWork_;          // its references stay while others are added and taken
  int fileShare_ = 0;                      // the file bar as the host was last told it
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
