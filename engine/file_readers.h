// Readers that read several files of a batch at once, each file on a reader thread of its own
// with its own digest lanes, as one file is read alone. The walk of the list (one thread) starts
// files on free readers, looks at how far each has come, and takes each file's digests once
// they are in: it alone tells the host, in list order.
//
// The pieces the readers hold in memory stay within a bound in bytes: a file starts on the free
// reader that needs the fewest more, and free readers let their lanes go to make room.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/file_entry.h"
#include "engine/file_reader.h"
#include "engine/file_source.h"
#include "engine/spin_wait.h"

namespace vorlix {

class FileReaders {
 public:
  // What a reader is given: an open file, and what the reader needs of it (see
  // FileReader::readWhole).
  struct Job {
    std::unique_ptr<FileSource> source;
    FileEntry entry;
    bool entryRead = false;
    DigestKinds kinds = DigestKinds::shown();
  };
  // What came of it: whole, with its digests, or not.
  struct Result {
    bool whole = false;
    std::vector<Digest> digests;
  };

  FileReaders(std::size_t readers, std::uint64_t onReaderBelow, std::uint64_t splitFrom,
              std::size_t mostBytes);
  ~FileReaders();  // each reader stops at its next piece
  FileReaders(const FileReaders&) = delete;
  FileReaders& operator=(const FileReaders&) = delete;

  // A free reader for a file of this length within the bound, or -1. Always one when none is
  // busy.
  int readerFor(std::uint64_t length);
  void start(int reader, Job job);
  // The reader stops at its next piece; its file is not read whole.
  void stop(int reader) { readers_[static_cast<std::size_t>(reader)]->stop = true; }

  // Of a started reader: its pieces read so far; whether its file is read and closed; whether
  // its digests are in too, when finish() hands them over and frees it.
  std::uint64_t pieces(int reader) const { return at(reader).pieces.load(); }
  bool readOver(int reader) const { return at(reader).state.load() >= kReadOver; }
  bool done(int reader) const { return at(reader).state.load() == kDone; }
  Result finish(int reader);
  bool anyBusy() const;
  bool anyFree() const;

  // Counts every piece, every read that is over, every file done and every poke, for
  // waitForChange().
  std::uint64_t changes() const { return changes_.load(); }
  void poke() { changed(); }  // from any thread
  void waitForChange(std::uint64_t seen) {
    wait_.until([&] { return changes_.load() != seen; });
  }
  // The bytes of pieces held by all readers now, and at most so far.
  std::size_t bytesHeld() const;
  std::size_t mostBytesHeld() const { return mostHeld_; }

 private:
  static constexpr int kFree = 0, kStarted = 1, kReadOver = 2, kDone = 3;
  struct Reader {
    Reader(std::uint64_t onReaderBelow, std::uint64_t splitFrom)
        : reader(onReaderBelow, splitFrom) {}
    FileReader reader;     // the reader thread's while it is busy, the walk's while free
    Job job;               // the walk's until started
    Result result;         // the reader thread's until done
    std::size_t held = 0;  // the walk's count of the bytes of pieces it holds
    std::atomic<int> state{kFree};
    std::atomic<std::uint64_t> pieces{0};
    std::atomic<bool> stop{false};
    SpinWait started;  // its own: a change the walk waits for wakes no reader
    std::thread thread;
  };
  const Reader& at(int reader) const { return *readers_[static_cast<std::size_t>(reader)]; }
  void changed();
  void read(Reader& reader);  // on its thread

  std::vector<std::unique_ptr<Reader>> readers_;
  const std::size_t mostBytes_;
  std::size_t mostHeld_ = 0;
  std::atomic<bool> ending_{false};
  std::atomic<std::uint64_t> changes_{0};
  SpinWait wait_;  // the walk's
};

}  // namespace vorlix
