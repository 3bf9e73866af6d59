// The files of a batch on readers, in list order: started within the bounds, taken in in turn.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>

#include "engine/batch.h"
#include "engine/file_entry.h"
#include "engine/file_path.h"
#include "engine/file_readers.h"
#include "engine/file_source.h"
#include "engine/files_in_work.h"
#include "engine/volumes.h"

namespace vorlix {

class FilesInFlight {
 public:
  FilesInFlight(const BatchServices& services, FilesInWork& inWork);
  FilesInFlight(const FilesInFlight&) = delete;
  FilesInFlight& operator=(const FilesInFlight&) = delete;

  void poke() { readers_.poke(); }  // from any thread
  bool anyFree() const { return readers_.anyFree(); }
  bool roomForRows() const { return inWork_.untold() <= rowsAhead_ || inFlight_.empty(); }

  // Hands the open file to a reader once there is one, within the bounds; false when the batch
  // has to end, here or at a file before.
  bool startReading(FilesInWork::File& file, const FilePath& path,
                    std::unique_ptr<FileSource> source, const FileEntry& entry, bool entryRead,
                    bool fromList);

  // Takes in what the readers come to until ready(); false when the batch ends meanwhile.
  template <class Ready>
  bool waitFor(Ready ready) {
    for (;;) {
      const std::uint64_t seen = readers_.changes();
      lookAtReaders();
      if (stopping_ || inWork_.ended()) return false;
      if (ready()) return true;
      readers_.waitForChange(seen);
    }
  }

  // Waits for every file being read; false when the batch ends at one of them.
  bool readAll();

  // A file that could not be read whole: a file a list names says so and the batch goes on (its
  // digests, if the lanes make any, are taken in turn and never told); any other ends the batch.
  bool unread(FilesInWork::File& file, Unread why, bool fromList, const char* failure);

 private:
  // A file on a reader, in list order.
  struct InFlight {
    FilesInWork::File* file;
    int reader;
    const Volume* seeking;  // the volume it alone reads, until its read is over
    bool fromList;
  };

  // Takes in what the readers have come to, in list order, and tells the host what it may.
  void lookAtReaders();
  // A member that cannot be read ends the batch at it: no file after it starts, and those read
  // after it stop.
  void endAt(FilesInWork::File& file, const char* failure, std::deque<InFlight>::iterator after);

  FilesInWork& inWork_;
  const std::size_t rowsAhead_;
  FileReaders readers_;
  std::optional<Volumes> volumes_;
  std::deque<InFlight> inFlight_;
  std::set<const Volume*> seeking_;  // volumes read by one file now
  bool stopping_ = false;            // the batch ends at a file begun
};

}  // namespace vorlix
