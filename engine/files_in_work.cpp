#include "engine/files_in_work.h"

#include <utility>

namespace vorlix {

FilesInWork::File& FilesInWork::begin(FileListed listing, std::u16string identity,
                                      std::size_t member, std::size_t members,
                                      std::optional<Digest> listed) {
  File& file = files_.emplace_back();
  file.latest.member = member;
  file.latest.members = members;
  file.latest.size = listing.size;
  file.latest.text = listing.text;
  file.listing = std::move(listing);
  if (listed) file.listedDigests.push_back(*listed);
  // A file's first row is the one that later lists judge.
  const auto [at, made] = seen_.try_emplace(std::move(identity));
  if (made) at->second.inWork = &file;
  at->second.fromList = at->second.fromList || listed.has_value();
  file.seen = &at->second;
  return file;
}

void FilesInWork::piece(File& file, std::uint64_t pieces) {
  file.latest.pieces = pieces;
  if (file.listed) host_.report(file.latest);
}

bool FilesInWork::named(const std::u16string& identity, const Digest& digest) {
  const auto seen = seen_.find(identity);
  if (seen == seen_.end()) return false;
  seen->second.fromList = true;
  if (File* file = seen->second.inWork) {
    // The same digest again, as a list that names one file many times gives it, says nothing new.
    if (file->listedDigests.empty() || file->listedDigests.back() != digest)
      file->listedDigests.push_back(digest);
  } else {
    FileRead read;
    read.file = seen->second.number;
    read.listed.push_back(digest);
    host_.report(std::move(read));
  }
  return true;
}

bool FilesInWork::namedByAList(const std::u16string& identity) const {
  const auto seen = seen_.find(identity);
  return seen != seen_.end() && seen->second.fromList;
}

void FilesInWork::tell(bool wait) {
  while (!files_.empty() && tellFront(wait)) {
  }
}

bool FilesInWork::tellFront(bool wait) {
  File& front = files_.front();
  if (!front.listed) list(front);
  if (!front.read) return false;
  if (!wait && !FileReader::ready(front.hashing)) return false;
  // Taken in turn even where they are never told: a file that a list names and that could not
  // be read whole.
  std::vector<Digest> digests = FileReader::take(front.hashing);
  FileRead read;
  read.file = front.number;
  read.unread = front.unread;
  if (!front.unread) read.digests = std::move(digests);
  read.listed = std::move(front.listedDigests);
  read.malformed = front.malformed;
  host_.report(std::move(read));
  if (!front.unread) {
    front.latest.hashed = true;
    host_.report(std::move(front.latest));
  }
  // Later lists that name the file tell the host of its number at once.
  if (front.seen->inWork == &front) {
    front.seen->number = front.number;
    front.seen->inWork = nullptr;
  }
  files_.pop_front();
  return true;
}

void FilesInWork::list(File& file) {
  file.number = listed_++;
  file.listed = true;
  host_.report(std::move(file.listing));
  // Its step shows first, with the bar where the last file left it, then where its reading
  // stands when it was read on while the files before it were told.
  Progress step = file.latest;
  step.pieces = 0;
  host_.report(std::move(step));
  if (file.latest.pieces > 0) host_.report(file.latest);
}

void FilesInWork::failAt(File& current, std::string text) {
  current.read = true;
  current.hashing.lanes = nullptr;  // the batch ends: its digests are never taken
  while (&files_.front() != &current) tellFront(true);
  if (!current.listed) list(current);
  host_.report(Failure{std::move(text)});
  files_.pop_front();
}

}  // namespace vorlix
