// How the result rows keep their values: each row a few numbers and flags, its path and its
// digests packed in a few large blocks that last as long as the rows. A plain row costs about
// 50 bytes, its path and its digests, and nothing of the heap's own.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "app/result_rows.h"
#include "base/vocabulary.h"

namespace vorlix {

constexpr std::size_t kRowsAChunk = 1024;

// A local time in 8 bytes: year, month, day, hour, minute, second.
inline std::uint64_t packed(const LocalTime& t) {
  const auto field = [](int value, int bits) {
    return static_cast<std::uint64_t>(std::clamp(value, 0, (1 << bits) - 1));
  };
  return field(t.year, 16) << 40 | field(t.month, 8) << 32 | field(t.day, 8) << 24 |
         field(t.hour, 8) << 16 | field(t.minute, 8) << 8 | field(t.second, 8);
}

inline LocalTime unpacked(std::uint64_t t) {
  const auto field = [t](int shift, int bits) {
    return static_cast<int>(t >> shift & ((std::uint64_t{1} << bits) - 1));
  };
  return {field(40, 16), field(32, 8), field(24, 8), field(16, 8), field(8, 8), field(0, 8)};
}

// Bytes that live as long as the rows: paths and digests, packed one after another, so that a
// row costs the heap no block of its own.
class RowArena {
 public:
  std::uint8_t* take(std::size_t size) {
    if (size > kChunk / 4) return blocks_.emplace_back(new std::uint8_t[size]).get();
    if (left_ < size) {
      next_ = blocks_.emplace_back(new std::uint8_t[kChunk]).get();
      left_ = kChunk;
    }
    std::uint8_t* const taken = next_;
    next_ += size;
    left_ -= size;
    return taken;
  }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
  std::uint8_t* next_ = nullptr;
  std::size_t left_ = 0;
};

struct StoredRow {
  enum class State : std::uint8_t { InWork, Read, Missing, OpenFailed, ReadFailed };
  enum Flag : std::uint8_t {
    kFound = 1,        // its size and time are known
    kWidePath = 2,     // its path is kept in UTF-16, else a byte a character (ASCII)
    kMarked = 4,       // the clipboard holds one of its digests
    kNamed = 8,        // a checksum list names it
    kDiffers = 16,     // a digest a list gives is not its own
    kKeptWaits = 32,   // the listed digest kept came before its own digests
    kOwnText = 64,     // its text follows its path; else the text is the path itself
    kEmptyList = 128,  // it can only be a checksum list by its name, and holds no entry
  };
  // Its path, then its text where that is not the path; its own digests in the order of their
  // kinds, then the listed digest kept.
  std::uint8_t* path = nullptr;
  std::uint8_t* digests = nullptr;
  std::int64_t size = -1;
  std::uint64_t modified = 0;
  std::uint32_t pathUnits = 0;
  std::uint32_t textBytes = 0;
  std::uint8_t kinds = 0;       // a bit for each kind of its own digests
  std::uint8_t listedKind = 0;  // 1 + the kind of the listed digest kept; 0 none
  std::uint8_t waiting = 0;     // listed digests not compared yet, up to 255
  std::uint8_t flags = 0;
  State state = State::InWork;
  Verdict verdict = Verdict::None;

  bool has(Flag flag) const { return flags & flag; }
  void set(Flag flag, bool on) { flags = on ? flags | flag : flags & ~flag; }
  bool hasKind(DigestKind kind) const { return kinds >> static_cast<int>(kind) & 1; }
  // Where its own digest of the kind is, or the listed one after them.
  std::size_t offsetOf(DigestKind kind) const {
    std::size_t offset = 0;
    for (int k = 0; k < static_cast<int>(kind); ++k)
      if (kinds >> k & 1) offset += digestBytesOf(static_cast<DigestKind>(k));
    return offset;
  }
  std::size_t ownBytes() const { return offsetOf(static_cast<DigestKind>(kDigestKindCount)); }
  bool equals(const Digest& digest, std::size_t offset) const {
    return std::memcmp(digests + offset, digest.data(), digest.size()) == 0;
  }
};

}  // namespace vorlix
