// The lines of a checksum list one at a time, in each layout that a tool writes: what a line
// says, as views into it. Which lines belong together, and what the kind is, is the reader's.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/vocabulary.h"

namespace vorlix {

inline bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
std::u16string_view trimBlanks(std::u16string_view text);
inline bool startsWith(std::u16string_view text, std::u16string_view start) {
  return text.substr(0, start.size()) == start;
}
// Hex digits of either case, one at least.
bool isHexText(std::u16string_view text);

// A digest and the name it is of, as one line gives them.
struct LineEntry {
  std::optional<DigestKind> kind;  // as the line names it; else the reader goes by its length
  std::u16string_view digest;      // hex digits of either case
  std::u16string_view name;        // empty for a bare digest
  bool escaped = false;            // GNU's '\' first: the name's escapes are to be undone
  bool pathWhereMade = false;      // the path the file had where a tool wrote the list
};

// GNU's lines (sha256sum and the like, md5 -r): "digest  name", "digest *name", "digest name",
// a tab for the first space, a bare digest with blanks after it; a '\' first for the escaped form.
// False for any other line, a digest of a length no kind has included.
bool readGnuLine(std::u16string_view text, LineEntry& found);

// BSD tags and openssl's form: "SHA256 (name) = digest", with or without the space before '('
// and blanks either side of '=' ("SHA256(name)= digest", ")=digest"); the name ends at the last
// ')'. A '\' first for the escaped form. False for any other line, and for a tag the program
// does not make.
bool readTaggedLine(std::u16string_view text, LineEntry& found);

// Hex digits in groups, as gpg --print-md and certutil write them: "2E4A 5B6C", "d4 1d 8c".
struct HexGroups {
  std::u16string digits;
  std::size_t groupSize = 0;  // of the first group
  bool even = true;           // every group of groupSize digits
  std::size_t groups = 0;
  // Whether the groups hold one digest: one group, or groups of 2, 4 or 8 digits alike.
  bool wellFormed() const;
};
// Adds the groups of text, blanks between them; false (groups as they were) when it holds
// anything else or nothing.
bool addHexGroups(std::u16string_view text, HexGroups& groups);

// gpg --print-md: "name: 2E4A 5B6C …" (the groups may go on in lines that start with blanks, or
// start there when the name's line ends at ':'), and gpg --print-mds: "name: SHA1 = 2E4A …".
struct GpgHead {
  std::u16string_view name;
  std::u16string_view kindName;  // of --print-mds; empty for --print-md
  std::u16string_view groups;    // on the name's line
};
bool readGpgHead(std::u16string_view text, GpgHead& head);

// certutil -hashfile: "SHA256 hash of NAME:" (older "SHA1 hash of file NAME:"), in Chinese
// "SHA256 的 NAME 哈希:"; the digest follows on the next line.
bool readCertUtilHead(std::u16string_view text, std::u16string_view& kindName,
                      std::u16string_view& name);
// certutil's closing line and its failures: "CertUtil: …".
bool isCertUtilLine(std::u16string_view text);
// The digest line below a certutil head: hex digits, or bytes with single spaces between them.
bool readCertUtilDigest(std::u16string_view text, std::u16string& digits);

// Get-FileHash as a list (Format-List): "Algorithm : SHA256", "Hash      : …", "Path      : …".
enum class PowerShellKey { None, Algorithm, Hash, Path };
PowerShellKey readPowerShellKey(std::u16string_view text, std::u16string_view& value);

// The words of a line, between blanks.
std::vector<std::u16string_view> wordsOf(std::u16string_view text);

// A table's underline ("-------- -------------  ------------"): each run of dashes, by where it
// starts and ends in the line. False for a line that holds anything but dashes and blanks.
struct Column {
  std::size_t start, end;
};
bool readUnderline(std::u16string_view line, std::vector<Column>& columns);

// Whether a name ends as a table cut it to its column: "...", or "…" (U+2026).
bool isCutShort(std::u16string_view name);

}  // namespace vorlix
