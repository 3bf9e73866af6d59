#include "engine/files_in_work.h"

#include <algorithm>
#include <utility>

#include "engine/sha256.h"

namespace vorlix {

FilesInWork::Key FilesInWork::keyOf(std::u16string_view identity) {
  // The units as they lie in memory: keys never leave the process.
  Sha256 hash;
  hash.update(identity.data(), identity.size() * sizeof(char16_t));
  const Digest digest = hash.finish();
  Key key;
  for (int i = 0; i < 8; ++i) {
    key.high = key.high << 8 | digest.bytes[i];
    key.low = key.low << 8 | digest.bytes[8 + i];
  }
  return key;
}

const FilesInWork::Seen* FilesInWork::find(const std::u16string& identity) const {
  if (seen_.empty()) return nullptr;  // a drop without a list, say: no key to make
  const auto seen = seen_.find(keyOf(identity));
  return seen == seen_.end() ? nullptr : &seen->second;
}

bool FilesInWork::knows(const std::u16string& identity) const { return find(identity); }

FilesInWork::File& FilesInWork::begin(FileListed listing, const std::u16string& identity,
                                      std::size_t member, std::size_t members,
                                      std::optional<Digest> listed) {
  File& file = files_.emplace_back();
  file.latest.member = member;
  file.latest.members = members;
  file.latest.size = listing.size;
  file.latest.text = listing.text;
  file.listing = std::move(listing);
  if (listed) {
    file.listedDigests.push_back(*listed);
    file.kinds = file.kinds | DigestKinds{listed->kind};
  }
  if (!remember_ && !listed) return file;
  // A file's first row is the one that later lists judge.
  const auto [at, made] = seen_.try_emplace(keyOf(identity));
  if (made) {
    at->second.inWork = &file;
    at->second.kinds = file.kinds;
  }
  at->second.fromList = at->second.fromList || listed.has_value();
  file.seen = &at->second;
  return file;
}

FilesInWork::File& FilesInWork::beginAgain(const std::u16string& identity, std::string text,
                                           std::int64_t size, std::size_t member,
                                           std::size_t members, const Digest& listed) {
  Seen* const seen = const_cast<Seen*>(find(identity));
  File& file = files_.emplace_back();
  file.again = true;
  file.seen = seen;
  file.latest.member = member;
  file.latest.members = members;
  file.latest.size = size;
  file.latest.text = std::move(text);
  file.listedDigests.push_back(listed);
  file.kinds = DigestKinds{listed.kind};
  seen->kinds = seen->kinds | file.kinds;
  again_.push_back(&file);
  return file;
}

void FilesInWork::piece(File& file, std::uint64_t pieces) {
  if (!file.listed) {
    file.latest.pieces = pieces;
    return;
  }
  while (file.latest.pieces < pieces) {
    ++file.latest.pieces;
    host_.report(file.latest);
  }
}

FilesInWork::Naming FilesInWork::named(const std::u16string& identity, const Digest& digest) {
  Seen* const seen = const_cast<Seen*>(find(identity));
  if (!seen) return Naming::New;
  seen->fromList = true;
  File* file = seen->inWork;
  const bool unread = seen->unread || (file && file->unread);
  if (!unread && !seen->kinds.has(digest.kind)) return Naming::LacksKind;
  // A digest of a kind that a reading again is still making waits for it there.
  for (File* again : again_)
    if (again->seen == seen && again->kinds.has(digest.kind)) file = again;
  if (file) {
    // The same digest again, as a list that names one file many times gives it, says nothing new.
    if (file->listedDigests.empty() || file->listedDigests.back() != digest)
      file->listedDigests.push_back(digest);
  } else if (!lastNamed_ || lastNamed_->first != seen->number || lastNamed_->second != digest) {
    lastNamed_.emplace(seen->number, digest);
    FileRead read;
    read.file = seen->number;
    read.listed.push_back(digest);
    host_.report(std::move(read));
  }
  return Naming::Judged;
}

bool FilesInWork::namedByAList(const std::u16string& identity) const {
  const Seen* const seen = find(identity);
  return seen && seen->fromList;
}

void FilesInWork::tell() {
  while (!ended_ && !files_.empty()) {
    File& front = files_.front();
    if (!front.listed) list(front);
    if (front.failure) {
      // The files after it stay, never told, for what still reads them.
      ended_ = true;
      host_.report(Failure{std::move(*front.failure)});
      return;
    }
    if (!front.read) return;
    FileRead read;
    read.file = front.number;
    read.unread = front.unread;
    if (!front.unread) read.digests = std::move(front.digests);
    read.listed = std::move(front.listedDigests);
    read.malformed = front.malformed;
    read.noEntries = front.noEntries;
    host_.report(std::move(read));
    if (!front.unread) {
      front.latest.hashed = true;
      host_.report(std::move(front.latest));
    }
    // Later lists that name the file tell the host of its number at once.
    if (front.seen && front.seen->inWork == &front) {
      front.seen->number = static_cast<std::uint32_t>(front.number);
      front.seen->inWork = nullptr;
    }
    if (front.seen && front.unread) front.seen->unread = true;
    if (front.again) again_.erase(std::find(again_.begin(), again_.end(), &front));
    files_.pop_front();
  }
}

void FilesInWork::list(File& file) {
  file.listed = true;
  if (file.again) {
    // Its first reading was told before it, and with it the number of its row.
    file.number = file.seen->number;
  } else {
    file.number = listed_++;
    host_.report(std::move(file.listing));
  }
  // Its step shows first, with the bar where the last file left it, then where its reading
  // stands when it was read on while the files before it were told.
  Progress step = file.latest;
  step.pieces = 0;
  host_.report(std::move(step));
  if (file.latest.pieces > 0) host_.report(file.latest);
}

void FilesInWork::fail(File& file, std::string text) { file.failure = std::move(text); }

}  // namespace vorlix
