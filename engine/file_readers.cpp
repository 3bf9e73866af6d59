#include "engine/file_readers.h"

#include <limits>
#include <utility>

namespace vorlix {

FileReaders::FileReaders(std::size_t readers, std::uint64_t onReaderBelow, std::uint64_t splitFrom,
                         std::size_t mostBytes)
    : mostBytes_(mostBytes) {
  for (std::size_t n = 0; n < std::max<std::size_t>(readers, 1); ++n) {
    readers_.push_back(std::make_unique<Reader>(onReaderBelow, splitFrom));
    Reader& reader = *readers_.back();
    reader.thread = std::thread([this, &reader] { read(reader); });
  }
}

FileReaders::~FileReaders() {
  ending_ = true;
  for (auto& reader : readers_) {
    reader->stop = true;
    reader->started.wake();
  }
  for (auto& reader : readers_) reader->thread.join();
}

int FileReaders::readerFor(std::uint64_t length) {
  int best = -1;
  std::size_t fewest = std::numeric_limits<std::size_t>::max();
  for (std::size_t n = 0; n < readers_.size(); ++n) {
    const Reader& reader = *readers_[n];
    if (reader.state.load() != kFree) continue;
    const std::size_t more = reader.reader.moreBytesFor(length);
    if (more < fewest) {
      best = static_cast<int>(n);
      fewest = more;
    }
  }
  if (best < 0 || !anyBusy()) return best;
  // Free readers keep the lanes of their last file; they let them go when another needs room.
  for (std::size_t n = 0; n < readers_.size() && bytesHeld() + fewest > mostBytes_; ++n) {
    Reader& reader = *readers_[n];
    if (static_cast<int>(n) == best || reader.state.load() != kFree) continue;
    reader.reader.letLanesGo();
    reader.held = reader.reader.bytesHeld();
  }
  return bytesHeld() + fewest <= mostBytes_ ? best : -1;
}

void FileReaders::start(int number, Job job) {
  Reader& reader = *readers_[static_cast<std::size_t>(number)];
  reader.held += reader.reader.moreBytesFor(
      job.entryRead && job.entry.size > 0 ? static_cast<std::uint64_t>(job.entry.size) : 0);
  mostHeld_ = std::max(mostHeld_, bytesHeld());
  reader.job = std::move(job);
  reader.pieces = 0;
  reader.stop = false;
  reader.state = kStarted;
  reader.started.wake();
}

FileReaders::Result FileReaders::finish(int number) {
  Reader& reader = *readers_[static_cast<std::size_t>(number)];
  Result result = std::move(reader.result);
  reader.held = reader.reader.bytesHeld();
  reader.state = kFree;
  return result;
}

bool FileReaders::anyBusy() const {
  for (const auto& reader : readers_)
    if (reader->state.load() != kFree) return true;
  return false;
}

bool FileReaders::anyFree() const {
  for (const auto& reader : readers_)
    if (reader->state.load() == kFree) return true;
  return false;
}

std::size_t FileReaders::bytesHeld() const {
  std::size_t bytes = 0;
  for (const auto& reader : readers_) bytes += reader->held;
  return bytes;
}

void FileReaders::changed() {
  changes_.fetch_add(1);
  wait_.wake();
}

void FileReaders::read(Reader& reader) {
  for (;;) {
    reader.started.until([&] { return ending_ || reader.state.load() == kStarted; });
    if (reader.state.load() != kStarted) return;
    Job job = std::move(reader.job);
    FileReader::Hashing hashing;
    hashing.kinds = job.kinds;
    const auto eachPiece = [&](std::uint64_t pieces) {
      reader.pieces = pieces;
      changed();
      return !reader.stop.load();
    };
    Result result;
    result.whole =
        reader.reader.readWhole(*job.source, job.entry, job.entryRead, hashing, eachPiece, nullptr);
    job.source.reset();
    reader.state = kReadOver;
    changed();
    // Taken even when not read whole: the lanes hand every file over in turn.
    result.digests = FileReader::take(hashing);
    if (!result.whole) result.digests.clear();
    reader.result = std::move(result);
    reader.state = kDone;
    changed();
  }
}

}  // namespace vorlix
