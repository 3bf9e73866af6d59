// A file system held in memory: folders, files with unreadable directory entries, and files that
// are scripted fake file sources (content, any length without data, failures at open or a read,
// changes while they are read). A batch opens files on a thread of its own while it reads others:
// every call takes one lock.
#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/file_system.h"
#include "fakes/fake_file_source.h"

namespace vorlix::fakes {

struct FakeFile {
  PathKind kind = PathKind::File;
  bool entryReadable = true;
  int64_t entrySize = -2;  // the size the entry reports when it is not the real length (-2)
  LocalTime modified{2012, 3, 5, 9, 7, 3};
  FakeFileSource source;  // what opening the path gives
};

class FakeFileSystem : public FileSystem {
 public:
  FakeFile& add(const FilePath& path, std::string content = {}) {
    FakeFile& file = paths[path];
    file.source.content = std::move(content);
    return file;
  }
  void addFolder(const FilePath& path) { paths[path].kind = PathKind::Folder; }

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
  int entryReads = 0;      // by path
  int openEntryReads = 0;  // of an open file
  int opens = 0;
  int openNow = 0;
  int mostOpenAtOnce = 0;
  std::mutex mutex;

 private:
  // What the file's entry tells now, by path or from the open file alike.
  static FileEntry entryOf(const FakeFile& file) {
    FileEntry out;
    out.kind = file.kind;
    if (file.kind != PathKind::File || !file.entryReadable || file.source.entryLost) return out;
    out.readable = true;
    out.size =
        file.entrySize != -2 ? file.entrySize : static_cast<int64_t>(file.source.realLength());
    out.modified = file.modified;
    out.writeStamp = out.changeStamp = file.source.stamp();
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
      system_.mostOpenAtOnce = std::max(system_.mostOpenAtOnce, ++system_.openNow);
      return true;
    }
    FileEntry entry() override {
      const std::lock_guard<std::mutex> lock(system_.mutex);
      ++system_.openEntryReads;
      return current_ && current_->isOpen ? entryOf(*file_) : FileEntry{};
    }
    std::optional<uint64_t> length() override {
      const std::lock_guard<std::mutex> lock(system_.mutex);
      return current_ ? current_->length() : std::nullopt;
    }
    size_t read(uint8_t* into, size_t max) override {
      const std::lock_guard<std::mutex> lock(system_.mutex);
      return current_ ? current_->read(into, max) : 0;
    }
    void close() override {
      const std::lock_guard<std::mutex> lock(system_.mutex);
      if (!current_ || !current_->isOpen) return;
      current_->close();
      --system_.openNow;
    }

   private:
    FakeFileSystem& system_;
    const FakeFile* file_ = nullptr;
    FakeFileSource* current_ = nullptr;
  };
};

}  // namespace vorlix::fakes
