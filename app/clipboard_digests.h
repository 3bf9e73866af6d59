// The MD5, SHA-1, SHA-256 and SHA-512 digests in the clipboard's text, so that the rows whose
// digest a user copied from a download page stand out, and the status bar's text about them.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "app/digest_set.h"

namespace vorlix {

// How much one reading takes on; beyond either limit it takes no digest at all, so that a
// clipboard listener stays quick whatever the user copies. A checksum list of 100,000 lines
// (some 5 million units) fits; reading it takes milliseconds.
struct DigestLimits {
  std::size_t maxTextUnits = 16777216;  // UTF-16 code units (16 Mi)
  std::size_t maxDigests = 100000;      // digests found, repeats included
};

// Every run of exactly 32, 40, 64 or 128 hex digits, of either case, with no ASCII letter or digit
// just before or after it: a bare digest, md5sum or sha256sum lines ("digest  name", "digest
// *name") or a whole checksum list. Also, each read as the digits it joins when they are as many:
//   runs of 2, 4 or 8 digits alike, with one or two spaces or a line break (and blanks) between
//   them: bytes as older certutil writes them ("3f 4a 5b"), gpg --print-md ("name: 2E4A5B6C
//   7D8E9F01", wrapped onto indented lines); runs of 2 with '-' between them (BitConverter's
//   "3F-4A-5B");
//   runs on consecutive lines, each a whole line but the first (which ends its line) and the last
//   (which starts its line): a digest wrapped by a page or a mail ("e3b0…b924" over "27ae…b855").
// Such joins are taken whole, never a part of them, and each run keeps its own reading too; one
// that is no file's digest marks nothing.
DigestSet readClipboardDigests(std::u16string_view text, DigestLimits limits = {});

// The status bar's second pane: how many rows match when the clipboard holds a digest, else the
// empty text.
std::string digestPaneText(std::size_t digestCount, std::size_t matchingRows);

}  // namespace vorlix
