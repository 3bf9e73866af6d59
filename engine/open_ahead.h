// Opens the files a batch reads next on a thread of its own, a few ahead of the reader, so that
// the system's part of each open overlaps the reading of the files before it. The reader wants
// files in the order it will take them and takes each one opened, with the entry of the open
// file; a file it takes that was not wanted next is opened then, on the reader's thread.
//
// Between the open and the file's turn another program may delete, rename, replace or rewrite
// it: these files are shared for that. So at its turn the path is asked once more what it names,
// and the file is taken as the path names it then: an early open of another file, or of this file
// before it changed, is closed and the path opened anew; nothing or a folder there is not opened.
//
// One reader calls every member. At most `ahead` files are open before they are taken.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/file_entry.h"
#include "engine/file_path.h"
#include "engine/file_source.h"
#include "engine/file_system.h"
#include "engine/spin_wait.h"

namespace vorlix {

class OpenAhead {
 public:
  struct Opened {
    std::unique_ptr<FileSource> source;  // the file is open in it when `opened`
    bool opened = false;
    FileEntry entry;  // of the open file; when it did not open, what the path names
  };

  // ahead 0: no thread, and every file is opened when it is taken. opened is called on the
  // opener's thread after each file it opens.
  OpenAhead(FileSystem& files, std::size_t ahead, std::function<void()> opened = {});
  ~OpenAhead();  // closes the files opened and not taken
  OpenAhead(const OpenAhead&) = delete;
  OpenAhead& operator=(const OpenAhead&) = delete;

  // Whether a file may be wanted now.
  bool hasRoom() const { return wanted_.load() - taken_ < slots_.size(); }
  // Whether a file of this identity is wanted and not taken yet.
  bool holds(const std::u16string& identity) const;
  // Whether take() of this identity has no open ahead to wait for.
  bool noWaitFor(const std::u16string& identity) const;
  // The file of this path next; only when hasRoom().
  void want(const FilePath& path, std::u16string identity);
  // The file of this identity: opened ahead when it is the next one wanted and its path still
  // names it as it was, else opened now.
  Opened take(const FilePath& path, const std::u16string& identity);

 private:
  struct Slot {
    FilePath path;
    std::u16string identity;
    Opened opened;  // the opener's until it counts the slot opened
  };
  // The path opened; the entry of the open file, or none when it does not open.
  Opened open(const FilePath& path);
  // The same at the file's turn: when it does not open, what the path names.
  Opened openAtTurn(const FilePath& path);
  void opener();

  FileSystem& files_;
  std::function<void()> told_;
  std::vector<Slot> slots_;  // a ring: file n in slot n % size
  std::atomic<uint64_t> wanted_{0};
  std::atomic<uint64_t> opened_{0};
  uint64_t taken_ = 0;  // the reader's alone
  std::atomic<bool> stop_{false};
  SpinWait wait_;
  std::thread thread_;
};

}  // namespace vorlix
