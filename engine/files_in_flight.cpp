#include "engine/files_in_flight.h"

#include <iterator>
#include <utility>

#include "engine/texts.h"

namespace vorlix {

FilesInFlight::FilesInFlight(const BatchServices& services, FilesInWork& inWork)
    : inWork_(inWork),
      rowsAhead_(services.rowsAhead),
      readers_(services.filesAtOnce, services.hashedOnTheWorkerBelow, services.digestsSplitFrom,
               services.bytesInFlight) {
  if (services.volumes) volumes_.emplace(*services.volumes);
}

bool FilesInFlight::startReading(FilesInWork::File& file, const FilePath& path,
                                 std::unique_ptr<FileSource> source, const FileEntry& entry,
                                 bool entryRead, bool fromList) {
  const uint64_t length = entryRead ? static_cast<uint64_t>(entry.size) : 0;
  const Volume* volume = volumes_ ? &volumes_->of(path) : nullptr;
  const bool alone = volume && readsOneAtATime(*volume);
  int reader = -1;
  const bool started = waitFor([&] {
    return roomForRows() && (!alone || seeking_.count(volume) == 0) &&
           (reader = readers_.readerFor(length)) >= 0;
  });
  if (!started) {
    source->close();
    return false;
  }
  FileReaders::Job job;
  job.source = std::move(source);
  job.entry = entry;
  job.entryRead = entryRead;
  job.kinds = file.kinds;
  readers_.start(reader, std::move(job));
  inFlight_.push_back({&file, reader, alone ? volume : nullptr, fromList});
  if (alone) seeking_.insert(volume);
  return true;
}

void FilesInFlight::lookAtReaders() {
  for (auto at = inFlight_.begin(); at != inFlight_.end();) {
    InFlight& one = *at;
    if (!inWork_.ended()) inWork_.piece(*one.file, readers_.pieces(one.reader));
    if (one.seeking && readers_.readOver(one.reader)) {
      seeking_.erase(one.seeking);
      one.seeking = nullptr;
    }
    if (!readers_.done(one.reader)) {
      ++at;
      continue;
    }
    FileReaders::Result result = readers_.finish(one.reader);
    FilesInWork::File& file = *one.file;
    if (inWork_.ended()) {
      // Never told.
    } else if (result.whole) {
      file.digests = std::move(result.digests);
      file.read = true;
    } else if (one.fromList) {
      file.read = true;
      file.unread = Unread::ReadFailed;
    } else {
      endAt(file, kReadFailed, std::next(at));
    }
    at = inFlight_.erase(at);
  }
  inWork_.tell();
}

bool FilesInFlight::readAll() {
  while (!inFlight_.empty()) {
    const std::uint64_t seen = readers_.changes();
    lookAtReaders();
    if (inFlight_.empty()) break;
    readers_.waitForChange(seen);
  }
  inWork_.tell();
  return !stopping_ && !inWork_.ended();
}

void FilesInFlight::endAt(FilesInWork::File& file, const char* failure,
                          std::deque<InFlight>::iterator after) {
  inWork_.fail(file, kFileBefore + file.latest.text + failure);
  stopping_ = true;
  for (; after != inFlight_.end(); ++after) readers_.stop(after->reader);
}

bool FilesInFlight::unread(FilesInWork::File& file, Unread why, bool fromList,
                           const char* failure) {
  if (!fromList) {
    endAt(file, failure, inFlight_.end());
    return false;
  }
  file.read = true;
  file.unread = why;
  inWork_.tell();
  return true;
}

}  // namespace vorlix
