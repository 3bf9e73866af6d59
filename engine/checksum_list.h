// Checksum lists as publishers ship them and common tools write them (SHA256SUMS, x.iso.sha256,
// clear-signed SHASUMS256.txt, certutil's and Get-FileHash's output saved to a file): known by
// their name and their content, read into their entries, and each listed name placed beside the
// file that lists it.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/unicode.h"
#include "base/vocabulary.h"

namespace vorlix {

// A larger file is never read as a checksum list.
constexpr std::size_t kMaxChecksumFileBytes = 64u << 20;

// Whether the name says the file may be a checksum list (listNameOf, base/checksum_format.h).
bool isChecksumFileName(std::u16string_view fileName);

struct ChecksumEntry {
  DigestKind kind = DigestKind::Md5;
  std::string digest;   // lower-case hex, hexDigitsOf(kind) digits
  std::u16string name;  // as listed, escapes undone: whole UTF-16, never empty, no NUL
  // certutil and Get-FileHash name a file by the full path it had where the list was made.
  bool pathWhereMade = false;
  friend bool operator==(const ChecksumEntry& a, const ChecksumEntry& b) {
    return a.kind == b.kind && a.digest == b.digest && a.name == b.name;
  }
};

struct ChecksumList {
  std::vector<ChecksumEntry> entries;  // in the file's order, repeats kept
  // Lines that are no entry: blank lines, comments, PGP armour and a tool's own words aside.
  std::size_t malformed = 0;
  std::vector<std::size_t> malformedLines;  // their numbers, from 1, in order
};

// What a file is by its name and content. Nothing for an ordinary file: one whose name says
// nothing of checksums, one of more than kMaxChecksumFileBytes, one whose name merely mentions
// checksums (checksum.c) with no entry line, and a detached PGP signature. A list with no entries
// is a file whose name can only be a list (SHA256SUMS, x.sha256) and which holds no entry line.
// fileName is the list's name (of a path, its last name counts).
//
// Encodings: UTF-8 with or without a BOM, UTF-16 LE or BE with a BOM or, without one, when every
// other byte of its ASCII text is NUL. Without a BOM each line on its own: UTF-8 when it is, else
// the ANSI code page through `ansi`; with a BOM a line that is not of the encoding is no entry.
// Lines end in LF, one CR before it taken away. Skipped: blank lines, lines starting with '#' or
// ';', the armour of a clear-signed list (its "- " dash-escaping undone) and of a signature.
// Entries, after any spaces or tabs:
//   digest  name, digest *name, digest name  (GNU text and binary mode, BSD md5 -r; a tab may
//                                             stand for the first space, as sha256sum -c takes)
//   SHA256 (name) = digest                   (BSD tags of every kind, SHA224 to BLAKE2b-512)
//   SHA256(name)= digest, SHA2-256(name)= digest, BLAKE2b512(name)= digest  (openssl)
//     the tag's kind, blanks either side of '=' and none before '(' as sha256sum -c takes
//   a '\' first: GNU's escaped name, "\\", "\n" and "\r" standing for '\', LF and CR
//   name: 2E4A5B6C 7D8E…  (gpg --print-md: groups of 2, 4 or 8 digits, wrapped onto indented
//                          lines), name: SHA256 = …  (gpg --print-mds)
//   SHA256 hash of NAME:  then the digest, with or without spaces between its bytes (certutil)
//   Get-FileHash as a table (Algorithm, Hash, Path, an underline, a row a file) or a list
//     (Algorithm : …, Hash : …, Path : …); a path cut short with "..." is no entry
//   a 7z h table: a header of kinds, Size and Name, an underline, "digest size name" rows
//   a bare digest as the file's only line, when its name ends in a digest extension
//     (x.iso.sha256, x.zip.sha256.txt): about the file named without it (x.iso)
// An untagged digest's kind is its length (kindOfHexDigits): 128 digits are BLAKE2b when the
// list's name says so (b2sums.txt) or below Gentoo's "# BLAKE2B HASH", else SHA-512; below a
// "# SHA512 HASH" the lines hold that kind. A length that fits no kind, or not the named one, and
// a kind the program does not make (SM3) make the line malformed. A name keeps its own spaces.
std::optional<ChecksumList> readChecksumFile(std::string_view bytes, std::u16string_view fileName,
                                             const AnsiDecoder& ansi);

// The same, nothing also for a list with no entries: what the batch reads as a list.
std::optional<ChecksumList> readChecksumList(std::string_view bytes, std::u16string_view fileName,
                                             const AnsiDecoder& ansi);

}  // namespace vorlix
