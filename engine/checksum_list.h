// Checksum files as publishers ship them (SHA256SUMS, x.iso.sha256, md5sum output): recognised
// by name and read into their entries.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/unicode.h"
#include "base/vocabulary.h"

namespace vorlix {

// A larger file is never read as a checksum file.
constexpr std::size_t kMaxChecksumFileBytes = 64u << 20;

// Ignoring ASCII case: ends in .md5, .sha1, .sha256, .md5sum, .sha1sum or .sha256sum, or is
// MD5SUMS, SHA1SUMS or SHA256SUMS, with or without .txt. Of a path, its last name counts.
bool isChecksumFileName(std::u16string_view fileName);

struct ChecksumEntry {
  DigestKind kind = DigestKind::Md5;
  std::string digest;   // lower-case hex, hexDigitsOf(kind) digits
  std::u16string name;  // as listed, escapes undone: whole UTF-16, never empty, no NUL
  friend bool operator==(const ChecksumEntry& a, const ChecksumEntry& b) {
    return a.kind == b.kind && a.digest == b.digest && a.name == b.name;
  }
};

struct ChecksumList {
  std::vector<ChecksumEntry> entries;  // in the file's order, repeats kept
  std::size_t malformed = 0;           // lines that are no entry, blank lines and comments aside
};

// The entries of a checksum file's bytes; nullopt when the bytes are more than
// kMaxChecksumFileBytes or hold no entry, so that the file is an ordinary one. fileName is the
// checksum file's name (of a path, its last name), after which a sidecar's entry is named.
//
// Encodings: UTF-8 with or without a BOM, UTF-16 LE or BE with a BOM, else (bytes that are not
// UTF-8) the ANSI code page through `ansi`. Lines end in LF or CR LF. Skipped: blank lines and
// lines starting with '#' or ';'. Entries, after any spaces or tabs:
//   digest  name, digest *name, digest name  (GNU text and binary mode, BSD md5 -r; a tab may
//                                             stand for the first space, as sha256sum -c takes)
//   MD5 (name) = digest, SHA1 (...), SHA256 (...)  (BSD tags; the tag names the kind)
//   a '\' first: GNU's escaped name, "\\", "\n" and "\r" standing for '\', LF and CR
//   a bare digest as the file's only line, when its name ends in a checksum extension
//     (x.iso.sha256): about the file named without that extension (x.iso)
// An untagged digest's kind is its length: 32 hex digits MD5, 40 SHA-1, 64 SHA-256. A name keeps
// its own spaces; a trailing CR is never part of it.
std::optional<ChecksumList> readChecksumList(std::string_view bytes, std::u16string_view fileName,
                                             const AnsiDecoder& ansi);

}  // namespace vorlix
