// A file system held in memory: folders, files with unreadable directory entries, and files that
// are scripted fake file sources (content, any length without data, failures at open or a read,
// changes while they are read). Another program may delete, rename or replace a path at any
// time, and a file open then stays readable, as with shared delete. A batch opens files on a
// thread of its own while it reads others: every call takes one lock.
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/file_system.h"
#include "fakes/fake_file_source.h"

namespace vorlix::fakes {

struct FakeFile {
  PathKind kind = PathKind::File;
  bool entryReadable = true;
  int64_t entrySize = -2;  // the size the entry reports when it is not the real length (-2)
  LocalTime modified{2012, 3, 5, 9, 7, 3};
  uint64_t number = 0;    // the file's id on its volume, one for each file added
  FakeFileSource source;  // what opening the path gives
  // Run once after the source's k-th read (counted from 1), on the reader's thread, outside the
  // lock: what other programs do meanwhile.
  int afterReadNumber = 0;
  std::function<void()> afterRead;
};

class FakeFileSystem : public FileSystem {
 public:
  FakeFile& add(const FilePath& path, std::string content = {}) {
    const std::lock_guard<std::mutex> lock(mutex);
    FakeFile& file = fresh(path);
    file.source.content = std::move(content);
    return file;
  }
  void addFolder(const FilePath& path) {
    const std::lock_guard<std::mutex> lock(mutex);
    fresh(path).kind = PathKind::Folder;
  }
  // Another program deletes the path's file or folder; a file open stays readable.
  void remove(const FilePath& path) {
    const std::lock_guard<std::mutex> lock(mutex);
    if (paths.count(path) != 0) gone_.push_back(paths.extract(path));
  }
  // Another program renames the file, over whatever `to` named.
  void rename(const FilePath& from, const FilePath& to) {
    const std::lock_guard<std::mutex> lock(mutex);
    auto node = paths.extract(from);
    if (node.empty()) return;
    if (paths.count(to) != 0) gone_.push_back(paths.extract(to));
    node.key() = to;
    paths.insert(std::move(node));
  }
  int mostReading() {
    const std::lock_guard<std::mutex> lock(mutex);
    return mostReadAtOnce;
  }
  // Whether the path's file was read and closed.
  bool closed(const FilePath& path) {
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = paths.find(path);
    return found != paths.end() && found->second.source.closes > 0;
  }
  bool isOpen(const FilePath& path) {
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = paths.find(path);
    return found != paths.end() && found->second.source.isOpen;
  }

  FileEntry entry(const FilePath& path) override {
    const std::lock_guard<std::mutex> lock(mutex);
    ++entryReads;
    auto found = paths.find(path);
    return found == paths.end() ? FileEntry{} : entryOf(found->second);
  }
  std::unique_ptr<FileSource> newSource() override { return std::make_unique<Source>(*this); }

  // The largest piece any read of any file asked for.
  size_t largestRead() const {
    size_t largest = 0;
    for (const auto& path : paths)
      for (size_t asked : path.second.source.readsAsked) largest = std::max(largest, asked);
    return largest;
  }

  std::map<FilePath, FakeFile> paths;
  // Entries tell the file's id, as a POSIX system tells it by name; false: only times and size,
  // as Windows tells them by name.
  bool idsKnown = true;
  int entryReads = 0;      // by path
  int openEntryReads = 0;  // of an open file
  int opens = 0;
  int openNow = 0;
  int mostOpenAtOnce = 0;
  int readingNow = 0;  // files read from and not yet closed
  int mostReadAtOnce = 0;
  std::mutex mutex;

 private:
  // A new file (or folder) at the path, in place of what was there: its own id and its own times.
  FakeFile& fresh(const FilePath& path) {
    if (paths.count(path) != 0) gone_.push_back(paths.extract(path));
    FakeFile& file = paths[path];
    file.number = ++numbers_;
    file.source.stampBase = 1000 * file.number;
    return file;
  }

  // What the file's entry tells now, by path or from the open file alike.
  FileEntry entryOf(const FakeFile& file) const {
    FileEntry out;
    out.kind = file.kind;
    if (file.kind != PathKind::File || !file.entryReadable || file.source.entryLost) return out;
    out.readable = true;
    out.size =
        file.entrySize != -2 ? file.entrySize : static_cast<int64_t>(file.source.realLength());
    out.modified = file.modified;
    out.writeStamp = out.changeStamp = file.source.stamp();
    if (idsKnown) out.id = FileId{1, file.number};
    return out;
  }

  // Hands each open to the fake source of the path opened.
  class Source : public FileSource {
   public:
    explicit Source(FakeFileSystem& system) : system_(system) {}

    bool open(const FilePath& path) override {
      const std::lock_guard<std::mutex> lock(system_.mutex);
      ++system_.opens;
      auto found = system_.paths.find(path);
      if (found == system_.paths.end() || found->second.kind != PathKind::File) {
        current_ = nullptr;
        return false;
      }
      file_ = &found->second;
      current_ = &found->second.source;
      if (!current_->open(path)) return false;
      at_ = 0;
      open_ = true;
      system_.mostOpenAtOnce = std::max(system_.mostOpenAtOnce, ++system_.openNow);
      return true;
    }
    FileEntry entry() override {
      const std::lock_guard<std::mutex> lock(system_.mutex);
      ++system_.openEntryReads;
      return current_ && open_ ? system_.entryOf(*file_) : FileEntry{};
    }
    std::optional<uint64_t> length() override {
      const std::lock_guard<std::mutex> lock(system_.mutex);
      return current_ ? current_->length() : std::nullopt;
    }
    size_t read(uint8_t* into, size_t max) override {
      std::function<void()> meanwhile;
      size_t got = 0;
      {
        const std::lock_guard<std::mutex> lock(system_.mutex);
        if (!current_) return 0;
        if (!open_) return current_->read(into, max);
        if (!reading_) {
          reading_ = true;
          system_.mostReadAtOnce = std::max(system_.mostReadAtOnce, ++system_.readingNow);
        }
        got = current_->readAt(at_, into, max);
        if (file_->afterRead &&
            static_cast<int>(current_->readsAsked.size()) == file_->afterReadNumber)
          meanwhile = std::exchange(file_->afterRead, nullptr);
      }
      if (meanwhile) meanwhile();
      return got;
    }
    void close() override {
      const std::lock_guard<std::mutex> lock(system_.mutex);
      if (!current_ || !open_) return;
      open_ = false;
      if (std::exchange(reading_, false)) --system_.readingNow;
      current_->close();
      --system_.openNow;
    }

   private:
    FakeFileSystem& system_;
    FakeFile* file_ = nullptr;
    FakeFileSource* current_ = nullptr;
    bool open_ = false, reading_ = false;
    uint64_t at_ = 0;  // this handle's position
  };

  std::vector<std::map<FilePath, FakeFile>::node_type> gone_;  // deleted or replaced, maybe open
  uint64_t numbers_ = 0;
};

}  // namespace vorlix::fakes
