// A scripted file for tests: its bytes in memory, failures at open or at the k-th read, and a
// file that another program cuts, lengthens or rewrites while it is read, or before.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/file_source.h"

namespace vorlix::fakes {

class FakeFileSource : public FileSource {
 public:
  // The byte at an offset of a generated file; cheap and not periodic over a block.
  static uint8_t patternByte(uint64_t offset) {
    return static_cast<uint8_t>(offset * 131 + (offset >> 9) + (offset >> 17) * 7);
  }
  static std::string pattern(uint64_t length) {
    std::string bytes(length, '\0');
    for (uint64_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(patternByte(i));
    return bytes;
  }

  std::string content;
  bool failOpen = false;
  bool failLength = false;  // the length cannot be told
  int failRead = 0;         // the k-th read (counted from 1) fails and gives no bytes; 0 = never
  size_t mostPerRead = 0;   // short reads: at most this many bytes per read; 0 = as asked
  // After the k-th read (counted from 1; 0 = never) another program makes the file this long.
  int changeAfterRead = 0;
  uint64_t changedLength = 0;
  // After the k-th read (0 = never) another program rewrites bytes in place: the length stays,
  // the write and change times move.
  int rewriteAfterRead = 0;
  // After the k-th read (0 = never) the open file's entry can no longer be read.
  int loseEntryAfterRead = 0;

  // What happened.
  std::vector<FilePath> openedPaths;
  std::vector<size_t> readsAsked;
  int closes = 0;
  bool isOpen = false;  // by any handle
  int handles = 0;      // open now
  bool entryLost = false;

  uint64_t realLength() const {
    if (changed_) return changedLength;
    return content.size();
  }
  // The write and change times, which every change moves.
  uint64_t stamp() const { return stampBase + stampMoves_; }
  uint64_t stampBase = 1000;
  // Another program writes the file anew in place, while it may be open.
  void rewrite(std::string bytes) {
    content = std::move(bytes);
    changed_ = false;
    ++stampMoves_;
  }

  bool open(const FilePath& path) override {
    openedPaths.push_back(path);
    if (failOpen) return false;
    isOpen = ++handles > 0;
    at_ = 0;
    return true;
  }
  FileEntry entry() override {
    if (!isOpen) return {};
    FileEntry out = FileEntry::of(PathKind::File);
    if (failLength || entryLost) return out;
    out.readable = true;
    out.size = static_cast<int64_t>(realLength());
    out.writeStamp = out.changeStamp = stamp();
    return out;
  }
  std::optional<uint64_t> length() override {
    if (!isOpen || failLength) return std::nullopt;
    return realLength();
  }
  size_t read(uint8_t* into, size_t max) override { return readAt(at_, into, max); }
  // A read through a handle of its own, at its own position: a file open twice at once.
  size_t readAt(uint64_t& at, uint8_t* into, size_t max) {
    readsAsked.push_back(max);
    const int k = static_cast<int>(readsAsked.size());
    if (!isOpen || (failRead != 0 && k == failRead)) {
      return 0;
    }
    const uint64_t length = realLength();
    uint64_t n = std::min<uint64_t>(max, length - std::min(at, length));
    if (mostPerRead != 0) n = std::min<uint64_t>(n, mostPerRead);
    if (n != 0) {
      if (changed_) {
        for (uint64_t i = 0; i < n; ++i) into[i] = patternByte(at + i);
      } else {
        std::memcpy(into, content.data() + at, n);
      }
    }
    at += n;
    if (changeAfterRead != 0 && k == changeAfterRead) {
      changed_ = true;
      ++stampMoves_;
    }
    if (rewriteAfterRead != 0 && k == rewriteAfterRead) ++stampMoves_;
    if (loseEntryAfterRead != 0 && k == loseEntryAfterRead) entryLost = true;
    return static_cast<size_t>(n);
  }
  // Closing a file that is not open does nothing, as for a real one.
  void close() override {
    if (!isOpen) return;
    ++closes;
    isOpen = --handles > 0;
  }

 private:
  uint64_t at_ = 0;
  bool changed_ = false;
  uint64_t stampMoves_ = 0;
};

}  // namespace vorlix::fakes
