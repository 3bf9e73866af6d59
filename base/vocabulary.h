// The names that the subsystems share: the table's columns, the digests, the progress window's
// bars and a local time to the second.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace vorlix {

// Column order of the result table.
enum class ResultColumn {
  Name = 0,
  Md5 = 1,
  Sha1 = 2,
  Size = 3,
  Modified = 4,
  Path = 5,
  Sha256 = 6,
  Sha512 = 7
};
constexpr int kResultColumnCount = 8;

// The digests the program knows. Every file gets the shown ones, which come first; the others
// are made only for the files that a checksum list judges by them.
enum class DigestKind : std::uint8_t { Md5, Sha1, Sha256, Sha512, Sha224, Sha384, Blake2b };
constexpr int kDigestKindCount = 7;
// The digests every file gets, in the order they are told and shown: the first kinds.
constexpr int kShownKindCount = 4;
constexpr bool isShown(DigestKind kind) { return static_cast<int>(kind) < kShownKindCount; }

constexpr std::size_t digestBytesOf(DigestKind kind) {
  switch (kind) {
    case DigestKind::Md5:
      return 16;
    case DigestKind::Sha1:
      return 20;
    case DigestKind::Sha256:
      return 32;
    case DigestKind::Sha224:
      return 28;
    case DigestKind::Sha384:
      return 48;
    case DigestKind::Sha512:
    case DigestKind::Blake2b:
      break;
  }
  return 64;
}
constexpr std::size_t hexDigitsOf(DigestKind kind) { return 2 * digestBytesOf(kind); }

// The table's column of each shown digest.
constexpr ResultColumn columnOf(DigestKind kind) {
  return kind == DigestKind::Md5      ? ResultColumn::Md5
         : kind == DigestKind::Sha1   ? ResultColumn::Sha1
         : kind == DigestKind::Sha256 ? ResultColumn::Sha256
                                      : ResultColumn::Sha512;
}

// A digest's value: digestBytesOf(kind) bytes, first digest byte first.
struct Digest {
  static constexpr std::size_t kMostBytes = 64;
  DigestKind kind = DigestKind::Md5;
  std::array<std::uint8_t, kMostBytes> bytes{};

  std::size_t size() const { return digestBytesOf(kind); }
  const std::uint8_t* data() const { return bytes.data(); }
  friend bool operator==(const Digest& a, const Digest& b) {
    if (a.kind != b.kind) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a.bytes[i] != b.bytes[i]) return false;
    return true;
  }
  friend bool operator!=(const Digest& a, const Digest& b) { return !(a == b); }
};

// The progress window's upper bar (the share of the batch started) and lower bar (the share of
// the current file hashed).
enum class ProgressBar { Batch, File };

// A local time to the second, as the platform's file-time conversion or clock gives it.
struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

}  // namespace vorlix
