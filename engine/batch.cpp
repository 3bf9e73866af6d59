#include "engine/batch.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <thread>

#include "base/windows_path.h"
#include "engine/checksum_list.h"
#include "engine/file_reader.h"
#include "engine/files_in_flight.h"
#include "engine/files_in_work.h"
#include "engine/listed_files.h"
#include "engine/open_ahead.h"
#include "engine/texts.h"

namespace vorlix {
namespace {

// A file's identity in a batch, as Windows names files: separators alike, ASCII case ignored.
std::u16string identityOf(const FilePath& path) { return comparablePath(utf16Of(path)); }

class BatchWorker {
 public:
  // Without a member that may be a checksum list, no file is named twice but by dropping it
  // twice, and none has to be remembered.
  BatchWorker(const std::vector<BatchMember>& members, const BatchServices& services)
      : services_(services),
        codePage_(services.codePage ? *services.codePage : latin1_),
        inWork_(services.host,
                std::any_of(members.begin(), members.end(),
                            [](const auto& m) { return isChecksumFileName(utf16Of(m.path)); })),
        inFlight_(services, inWork_),
        ahead_(services.files, services.openedAhead, [this] { inFlight_.poke(); }),
        walkReader_(kNeverOnLanes, kNeverOnLanes) {}

  void run(std::vector<BatchMember>& members) {
    const std::size_t count = members.size();
    std::size_t wanted = 0;  // members handed to ahead_ so far, or passed over
    for (std::size_t i = 0; i < count; ++i) {
      wantMembers(members, i, wanted);
      if (!member(members[i], i + 1, count)) break;
      members[i] = BatchMember();
    }
    // The files still read are told as they come in, up to a failure, if any.
    inFlight_.readAll();
    services_.host.report(Ended{});
  }

 private:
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
      if (!inWork_.namedByAList(identity) && !ahead_.holds(identity))
        ahead_.want(next.path, std::move(identity));
    }
  }

  // False when the batch has to end here.
  bool member(const BatchMember& member, std::size_t place, std::size_t count) {
    std::u16string identity = identityOf(member.path);
    if (inWork_.namedByAList(identity)) return true;
    const bool checksumName = isChecksumFileName(utf16Of(member.path));
    if (!fingerprint(member, std::move(identity), place, count, std::nullopt, checksumName))
      return false;
    if (!listed_) return true;
    ListedEntries entries = std::move(listed_->entries);
    listed_.reset();
    listedFiles(std::move(entries));
    return true;
  }

  // The files a checksum list names, in its order, each with the digest it gives; the batch
  // bar counts the list's entries meanwhile. The files are never read as lists themselves.
  void listedFiles(ListedEntries entries) {
    const std::size_t count = entries.size();
    inWork_.expect(count);
    struct Listed {
      FilePath path;
      Digest digest;
    };
    ListedEntries::Entry entry;
    const auto nextListed = [&] {
      entries.next(entry);
      FilePath path = pathOf(entry.path);
      // A path where the list was made that names nothing here: the file is the one of its name
      // beside the list, where a download usually is.
      if (!entry.beside.empty() && services_.files.entry(path).kind == PathKind::Missing)
        path = pathOf(entry.beside);
      return Listed{std::move(path), entry.digest};
    };
    std::deque<Listed> ahead;  // the entries from the current one to the last looked at
    std::size_t wanted = 0;    // entries looked at for opening ahead
    for (std::size_t j = 0; j < count; ++j) {
      while (wanted < count && ahead_.hasRoom()) {
        Listed next = nextListed();
        ++wanted;
        std::u16string identity = identityOf(next.path);
        if (!inWork_.knows(identity) && !ahead_.holds(identity))
          ahead_.want(next.path, std::move(identity));
        ahead.push_back(std::move(next));
      }
      Listed current;
      if (wanted > j) {
        current = std::move(ahead.front());
        ahead.pop_front();
      } else {
        current = nextListed();
        wanted = j + 1;
      }
      listedFile(current.path, current.digest, j + 1, count);
    }
  }

  // A file a checksum list names: read as any other, unless the batch has it already.
  void listedFile(const FilePath& path, const Digest& digest, std::size_t place,
                  std::size_t count) {
    std::u16string identity = identityOf(path);
    switch (inWork_.named(identity, digest)) {
      case FilesInWork::Naming::New:
        fingerprint({std::string(), path}, std::move(identity), place, count, digest, false);
        return;
      case FilesInWork::Naming::Judged:
        return;
      case FilesInWork::Naming::LacksKind:
        // Read for the shown kinds and those of the lists before, it lacks the one this list
        // gives (a b2sums.txt after a SHA256SUMS, say): it is read once more, for that kind
        // alone, which is rare, rather than for every kind on the chance of a later list.
        fingerprint({std::string(), path}, std::move(identity), place, count, digest, false, true);
        return;
    }
  }

  // Lists the file and reads it whole. False when the batch has to end here: for a member, a file
  // that cannot be read; a file that a list names (with `listed`) tells its failure, and the
  // batch goes on. A member with a checksum file's name that reads as one leaves its entries in
  // listed_. again: a file the batch listed, read again for the kind of `listed` alone.
  bool fingerprint(const BatchMember& member, std::u16string identity, std::size_t place,
                   std::size_t count, std::optional<Digest> listed, bool checksumName,
                   bool again = false) {
    // The file is opened first, and the open file itself tells its kind, the row's size and time
    // and the total of its progress, so all of them and every digest are of one file. A path that
    // does not open comes with what it names: nothing, a folder, or a file that cannot be opened.
    const bool fromList = listed.has_value();
    // Its turn comes when a reader is free for it, so that it is asked what it names as late as
    // it can be; files read meanwhile are told while its open ahead takes its time.
    if (!inFlight_.waitFor([&] {
          return inFlight_.anyFree() && inFlight_.roomForRows() && ahead_.noWaitFor(identity);
        }))
      return false;
    OpenAhead::Opened open = ahead_.take(member.path, identity);
    FileEntry entry = std::move(open.entry);
    FileListed listing;
    listing.text = member.text.empty() ? codePage_.encode(utf16Of(member.path)) : member.text;
    listing.path = member.path;
    const auto begin = [&](FileListed& listing) -> FilesInWork::File& {
      if (!again) return inWork_.begin(std::move(listing), identity, place, count, listed);
      return inWork_.beginAgain(identity, std::move(listing.text), listing.size, place, count,
                                *listed);
    };
    if (entry.kind != PathKind::File) {
      open.source->close();
      if (!fromList) return true;
      // A file that a list names gets its row even when it is not there.
      listing.found = false;
      FilesInWork::File& missing = begin(listing);
      missing.read = true;
      missing.unread = Unread::Missing;
      inWork_.tell();
      return true;
    }
    const bool entryRead = entry.readable;
    if (!entryRead) {
      entry.size = -1;
      entry.modified = LocalTime{100, 1, 1, 0, 0, 0};
    }
    listing.size = entry.size;
    listing.modified = entry.modified;
    FilesInWork::File& current = begin(listing);
    inWork_.tell();
    if (!open.opened) {
      open.source->close();
      return inFlight_.unread(current, Unread::OpenFailed, fromList, kOpenFailed);
    }
    const bool keepBytes = checksumName && entry.size >= 0 &&
                           static_cast<uint64_t>(entry.size) <= kMaxChecksumFileBytes;
    const bool small =
        entryRead && static_cast<uint64_t>(entry.size) < services_.readByTheWalkBelow;
    if (!keepBytes && !small)
      return inFlight_.startReading(current, member.path, std::move(open.source), entry, entryRead,
                                    fromList);
    // A checksum file is read here, whole, once every file before it is told: the files it
    // names come next, and a failure before it ends the batch before it is read.
    if (keepBytes && !inFlight_.readAll()) {
      open.source->close();
      return false;
    }
    std::optional<std::string> bytes;
    const auto eachPiece = [&](std::uint64_t pieces) {
      inWork_.piece(current, pieces);
      return true;
    };
    FileReader::Hashing hashing;
    hashing.kinds = current.kinds;
    if (!walkReader_.readWhole(*open.source, entry, entryRead, hashing, eachPiece,
                               keepBytes ? &bytes.emplace() : nullptr))
      return inFlight_.unread(current, Unread::ReadFailed, fromList, kReadFailed);
    current.digests = FileReader::take(hashing);
    current.read = true;
    // Read as a list before the file is told, so that its row tells what the list held.
    if (bytes) {
      const std::u16string listPath = utf16Of(member.path);
      std::optional<ChecksumList> list = readChecksumFile(*bytes, listPath, codePage_);
      bytes.reset();  // up to 64 MiB of text, read: not held while its entries are placed
      if (list) {
        listed_ = placeListedFiles(std::move(*list), listPath);
        current.malformed = listed_->malformed;
        // A list that places no file, for want of entries or with every one refused, says so.
        if (listed_->entries.size() == 0) {
          current.noEntries = true;
          listed_.reset();
        }
      }
    }
    inWork_.tell();
    return true;
  }

  // The walk hashes what it reads itself, never on lanes: checksum files, kept whole, and small
  // files.
  static constexpr std::uint64_t kNeverOnLanes = ~std::uint64_t(0);

  const BatchServices& services_;
  Latin1CodePage latin1_;  // where no code page is given
  const AnsiCodePage& codePage_;
  FilesInWork inWork_;
  FilesInFlight inFlight_;
  OpenAhead ahead_;        // after inFlight_: its opener pokes its readers until it ends
  FileReader walkReader_;  // checksum files and small files
  std::optional<ListedFiles> listed_;  // of the member just read
};

}  // namespace

std::size_t filesAtOnceHere() {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(cores / 2, 1, 8);
}

void fingerprintBatch(std::vector<BatchMember> members, const BatchServices& services) {
  BatchWorker(members, services).run(members);
}

}  // namespace vorlix
