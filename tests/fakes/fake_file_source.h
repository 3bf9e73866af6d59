// A scripted file for tests: any length without data on disk, failures at open or at the k-th read.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/file_source.h"

namespace vorlix::fakes {

// Shared by the fakes of one test, so the order of file and provider calls can be asserted.
using EventLog = std::vector<std::string>;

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

  // The file holds `content`, or when `generatedLength` is set that many pattern bytes.
  std::string content;
  std::optional<uint64_t> generatedLength;
  std::optional<uint64_t> reportedLength;  // what length() says, if not the real length
  bool fillReads = true;                   // false: reads leave the buffer as it was (fast)
  bool failOpen = false;
  int failRead = 0;        // the k-th read (counted from 1) fails and gives no bytes; 0 = never
  size_t mostPerRead = 0;  // short reads: at most this many bytes per read; 0 = as asked
  EventLog* log = nullptr;

  // What happened.
  std::vector<std::string> openedPaths;
  std::vector<size_t> readsAsked;
  int closes = 0;
  bool isOpen = false;

  uint64_t realLength() const { return generatedLength ? *generatedLength : content.size(); }

  bool open(const std::string& path) override {
    note("open");
    openedPaths.push_back(path);
    if (failOpen) return false;
    isOpen = true;
    at_ = 0;
    return true;
  }
  uint64_t length() override {
    if (!isOpen) return 0;
    return reportedLength ? *reportedLength : realLength();
  }
  uint64_t position() override { return isOpen ? at_ : 0; }
  size_t read(uint8_t* into, size_t max) override {
    readsAsked.push_back(max);
    if (!isOpen || (failRead != 0 && static_cast<int>(readsAsked.size()) == failRead)) {
      note("read=0");
      return 0;
    }
    uint64_t n = std::min<uint64_t>(max, realLength() - std::min(at_, realLength()));
    if (mostPerRead != 0) n = std::min<uint64_t>(n, mostPerRead);
    if (fillReads) {
      if (generatedLength) {
        for (uint64_t i = 0; i < n; ++i) into[i] = patternByte(at_ + i);
      } else if (n != 0) {
        std::memcpy(into, content.data() + at_, n);
      }
    }
    at_ += n;
    note("read=" + std::to_string(n));
    return static_cast<size_t>(n);
  }
  void close() override {
    note("close");
    ++closes;
    isOpen = false;
  }

 private:
  void note(const std::string& event) {
    if (log != nullptr) log->push_back(event);
  }
  uint64_t at_ = 0;
};

}  // namespace vorlix::fakes
