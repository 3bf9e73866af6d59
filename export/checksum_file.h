// A checksum file that sha256sum -c (and md5sum -c, sha1sum -c) accepts, written from the table's
// rows, and what the save dialog proposes for it.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/checksum_format.h"
#include "base/vocabulary.h"

namespace vorlix {

struct ChecksumRow {
  std::u16string path;  // exact full Windows path with '\'
  std::string digest;   // hex of either case
};

struct ChecksumFileText {
  std::string bytes;
  std::size_t unwritablePaths = 0;  // rows left out: not a full path, not whole UTF-16, or a NUL
  std::size_t unusableDigests = 0;  // rows left out: not hexDigitsOf(kind) hex digits
};

// UTF-8 without a BOM, one line a row, sorted by name byte by byte: the lower-case digest, two
// spaces, the path relative to `folder` when it is on the same drive or share (ignoring ASCII
// case), with "../" for each of the folder's folders that it is not in, or else the full path;
// '/' between folders, and LF. A name holding '\', LF or CR is written in GNU's escaped form.
ChecksumFileText writeChecksumFile(const std::vector<ChecksumRow>& rows, DigestKind kind,
                                   std::u16string_view folder);

// The deepest folder that holds every row's file, ignoring ASCII case, in the plain form without
// "\\?\" and in the case of the first row ("C:\dl\iso", "C:\", "\\server\share\"); nullopt when
// there is none (no rows, different drives or shares). Rows the writer would leave out for their
// path do not count.
std::optional<std::u16string> commonFolder(const std::vector<ChecksumRow>& rows);

// The folder's name with the kind's extension ("iso.sha256"); for a drive root its letter
// ("C.sha256"), for a share root the share's name, and "checksums" when the folder has no name.
std::u16string defaultChecksumFileName(std::u16string_view folder, DigestKind kind);

}  // namespace vorlix
