// What the reader of checksum lists and their writer share: the names that say a file is a list,
// each digest kind's names and extension, and GNU's escapes of a listed name.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/vocabulary.h"

namespace vorlix {

// What a file's name says of it, ignoring ASCII case; of a path, its last name counts. After a
// trailing ".asc", then ".txt", is taken away, a name:
//   ending in .md5, .sha1, .sha224, .sha256, .sha384, .sha512 or .b2, or in one of those and
//   "sum" or "sums", or in .sum, .sums or .digests, is OnlyList;
//   of ASCII letters and digits alone that holds "sum" (SHA256SUMS, SHASUMS256, b2sums, CHECKSUM,
//   md5sum.txt) is OnlyList;
// any other name that holds "sums", "sum.txt" or "checksum" (SHA256SUMS.gpg, checksum.c,
// Fedora-…-CHECKSUM, CHECKSUM.SHA512-…, x_checksums.txt) is Mentions.
enum class ListName {
  None,      // says nothing of checksums: never read as a list
  Mentions,  // a list when it holds an entry line, else an ordinary file
  OnlyList,  // a list even when it holds no entry line
};
ListName listNameOf(std::u16string_view fileName);

// How many characters at the end of a sidecar's name name its kind (".sha256" of x.iso.sha256,
// ".sha256.txt" of x.zip.sha256.txt, ".md5sum"); 0 when it ends in no digest extension. Of a path,
// its last name counts.
std::size_t sidecarSuffixLength(std::u16string_view fileName);

// Whether a list's name says that its 128-digit digests are BLAKE2b: its last name holds "b2" or
// "blake2", ignoring ASCII case, after no ASCII letter or digit (b2sums.txt, x.b2, BLAKE2SUMS).
bool namesBlake2b(std::u16string_view fileName);

// The kind that a tool's name for it stands for: the BSD tags ("SHA256", "BLAKE2b",
// "BLAKE2b-512"), openssl's ("SHA2-256", "BLAKE2b512", "BLAKE2B-512") and the names that
// certutil, Get-FileHash, 7-Zip, gpg and Gentoo write ("SHA512", "BLAKE2B"). Nothing for a kind
// the program does not make ("SM3", "CRC32", "BLAKE2b-256"), or for a name in another case.
std::optional<DigestKind> kindNamed(std::u16string_view name);
// The same ignoring ASCII case ("sha256"), for tools that write the name as the user typed it.
std::optional<DigestKind> kindNamedIgnoringCase(std::u16string_view name);

// The kind of an untagged digest by its number of hex digits: 32 MD5, 40 SHA-1, 56 SHA-224,
// 64 SHA-256, 96 SHA-384, and 128 SHA-512 or, when blake2b, BLAKE2b. Nothing for another length.
std::optional<DigestKind> kindOfHexDigits(std::size_t digits, bool blake2b);

// ".md5", ".sha1", ".sha256", ".sha512", ".sha224", ".sha384" or ".b2".
std::u16string_view checksumFileExtension(DigestKind kind);

inline bool isHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// GNU's escaped form of a listed name: '\', LF and CR as "\\", "\n" and "\r", and a '\' before
// the line that holds it.
bool needsEscapes(std::string_view name);
void appendEscaped(std::string& bytes, std::string_view name);
// The name that an escaped text stands for; false at any other backslash, a lone last one too.
bool undoEscapes(std::u16string_view text, std::u16string& name);

}  // namespace vorlix
