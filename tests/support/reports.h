// Reports of a batch's worker as the tests make them by hand.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "engine/batch_host.h"

namespace vorlix::test {

// A file of 3 bytes listed at C:\name, modified 2012-3-5 9:7:3; its exact path is its text.
inline FileListed listedFile(const std::string& name) {
  FileListed file;
  file.text = "C:\\" + name;
  file.path = pathOf(std::u16string(file.text.begin(), file.text.end()));
  file.size = 3;
  file.modified = {2012, 3, 5, 9, 7, 3};
  return file;
}

// What was read of a file: a digest of each shown kind, holding `byte` in every byte.
inline FileRead readFile(std::size_t file, std::uint8_t byte) {
  FileRead read;
  read.file = file;
  for (int kind = 0; kind < kShownKindCount; ++kind) {
    Digest digest;
    digest.kind = static_cast<DigestKind>(kind);
    digest.bytes.fill(byte);
    read.digests.push_back(digest);
  }
  return read;
}

// The upper-case hex of such a digest of the kind.
inline std::string digestText(DigestKind kind, std::uint8_t byte) {
  const std::vector<unsigned char> bytes(digestBytesOf(kind), byte);
  return upperHexText(bytes.data(), bytes.size());
}

inline Progress progressOf(std::size_t member, std::size_t members, std::uint64_t pieces,
                           std::int64_t size, const std::string& text, bool hashed = false) {
  Progress now;
  now.member = member;
  now.members = members;
  now.pieces = pieces;
  now.size = size;
  now.text = text;
  now.hashed = hashed;
  return now;
}

}  // namespace vorlix::test
