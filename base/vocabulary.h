// The names that the subsystems share: the table's columns, the digests, the progress window's
// bars and a local time to the second.
#pragma once
#include <cstddef>

namespace vorlix {

// Column order of the result table.
enum class ResultColumn {
  Name = 0,
  Md5 = 1,
  Sha1 = 2,
  Size = 3,
  Modified = 4,
  Path = 5,
  Sha256 = 6
};
constexpr int kResultColumnCount = 7;

// The digests the program knows, each by the length of its hex text.
enum class DigestKind { Md5, Sha1, Sha256 };
constexpr int kDigestKindCount = 3;
constexpr std::size_t hexDigitsOf(DigestKind kind) {
  return kind == DigestKind::Md5 ? 32 : kind == DigestKind::Sha1 ? 40 : 64;
}
// The table's column of each digest.
constexpr ResultColumn columnOf(DigestKind kind) {
  return kind == DigestKind::Md5    ? ResultColumn::Md5
         : kind == DigestKind::Sha1 ? ResultColumn::Sha1
                                    : ResultColumn::Sha256;
}

// The progress window's upper bar (the share of the batch started) and lower bar (the share of
// the current file hashed).
enum class ProgressBar { Batch, File };

// A local time to the second, as the platform's file-time conversion or clock gives it.
struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

}  // namespace vorlix
