#include "export/checksum_file.h"

#include <algorithm>

#include "base/checksum_format.h"
#include "base/unicode.h"
#include "base/windows_path.h"

namespace vorlix {
namespace {

// A path the file can name so that a reader finds it again: a full path in whole UTF-16.
bool splitWritablePath(std::u16string_view path, PathPieces& pieces) {
  if (path.find(u'\0') != std::u16string_view::npos || !isWholeUtf16(path)) return false;
  pieces = splitWindowsPath(path);
  return pieces.start == PathPieces::Start::Absolute;
}

bool lowerDigest(std::string_view hex, DigestKind kind, std::string& digest) {
  if (hex.size() != hexDigitsOf(kind)) return false;
  digest.assign(hex);
  for (char& c : digest) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c + 0x20);
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

void addNames(std::u16string& text, const std::vector<std::u16string_view>& names, std::size_t from,
              bool endsInSeparator) {
  for (std::size_t i = from; i < names.size(); ++i) {
    if (i > from) text += u'/';
    text += names[i];
  }
  if (endsInSeparator && from < names.size()) text += u'/';
}

// How many folders, from the root, a file's path shares with the folder's; the file's own name
// is never one of them.
std::size_t sharedFolders(const std::vector<std::u16string_view>& names,
                          const std::vector<std::u16string_view>& folder) {
  std::size_t same = 0;
  while (same < folder.size() && same + 1 < names.size() &&
         equalIgnoringAsciiCase(names[same], folder[same]))
    ++same;
  return same;
}

bool isBlankText(std::u16string_view text) {
  return text.find_first_not_of(u" \t") == std::u16string_view::npos;
}

// A name the reader would take for a full path ("C:/x" inside the folder) or for a bare digest's
// trailing blanks is written after "./", which the reader drops.
bool needsDotSlash(std::u16string_view name) {
  return splitWindowsPath(name).start != PathPieces::Start::Relative || isBlankText(name);
}

struct Line {
  std::string name;  // UTF-8, not escaped
  std::string digest;
};

}  // namespace

ChecksumFileText writeChecksumFile(const std::vector<ChecksumRow>& rows, DigestKind kind,
                                   std::u16string_view folder) {
  ChecksumFileText file;
  PathPieces base = splitWindowsPath(folder);
  resolveDotNames(base.names);
  const bool haveBase = base.start == PathPieces::Start::Absolute;
  const std::u16string baseRoot = plainRoot(base.root);

  std::vector<Line> lines;
  lines.reserve(rows.size());
  std::u16string name;
  for (const ChecksumRow& row : rows) {
    PathPieces pieces;
    if (!splitWritablePath(row.path, pieces)) {
      ++file.unwritablePaths;
      continue;
    }
    Line line;
    if (!lowerDigest(row.digest, kind, line.digest)) {
      ++file.unusableDigests;
      continue;
    }
    const std::u16string root = plainRoot(pieces.root);
    name.clear();
    if (haveBase && !pieces.names.empty() && equalIgnoringAsciiCase(root, baseRoot)) {
      // On the folder's drive or share the path is relative, with "../" for each folder of the
      // chosen one that the file is not in.
      const std::size_t shared = sharedFolders(pieces.names, base.names);
      for (std::size_t up = shared; up < base.names.size(); ++up) name += u"../";
      addNames(name, pieces.names, shared, pieces.endsInSeparator);
      if (needsDotSlash(name)) name.insert(0, u"./");
    } else {
      name = root;
      std::replace(name.begin(), name.end(), u'\\', u'/');
      name += u'/';
      addNames(name, pieces.names, 0, pieces.endsInSeparator);
    }
    line.name = *utf16ToUtf8(name);  // whole, as the path is
    lines.push_back(std::move(line));
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& a, const Line& b) { return a.name < b.name; });

  std::size_t size = 0;
  for (const Line& line : lines) size += line.digest.size() + line.name.size() + 4;
  file.bytes.reserve(size);
  for (const Line& line : lines) {
    const bool escaped = needsEscapes(line.name);
    if (escaped) file.bytes += '\\';
    file.bytes += line.digest;
    file.bytes += "  ";
    if (escaped) {
      appendEscaped(file.bytes, line.name);
    } else {
      file.bytes += line.name;
    }
    file.bytes += '\n';
  }
  return file;
}

std::optional<std::u16string> commonFolder(const std::vector<ChecksumRow>& rows) {
  bool found = false;
  std::u16string root;
  std::vector<std::u16string_view> names;
  for (const ChecksumRow& row : rows) {
    PathPieces pieces;
    if (!splitWritablePath(row.path, pieces)) continue;
    if (!pieces.names.empty()) pieces.names.pop_back();  // the file's own name
    std::u16string rowRoot = plainRoot(pieces.root);
    if (!found) {
      found = true;
      root = std::move(rowRoot);
      names = std::move(pieces.names);
      continue;
    }
    if (!equalIgnoringAsciiCase(root, rowRoot)) return std::nullopt;
    std::size_t same = 0;
    while (same < names.size() && same < pieces.names.size() &&
           equalIgnoringAsciiCase(names[same], pieces.names[same])) {
      ++same;
    }
    names.resize(same);
  }
  if (!found) return std::nullopt;
  return joinWindowsPath(root, names, false);
}

std::u16string defaultChecksumFileName(std::u16string_view folder, DigestKind kind) {
  PathPieces pieces = splitWindowsPath(folder);
  resolveDotNames(pieces.names);
  std::u16string name;
  if (!pieces.names.empty()) {
    name = pieces.names.back();
  } else {
    const std::u16string root = plainRoot(pieces.root);
    if (root.size() == 2 && root[1] == u':') {
      name = root.substr(0, 1);  // a drive: its letter
    } else {
      name = root.substr(root.find_last_of(u'\\') + 1);  // a share or volume: its name
    }
  }
  if (name.empty() || isBlankText(name) ||
      name.find_first_of(u"<>:\"/\\|?*") != std::u16string::npos) {
    name = u"checksums";
  }
  return name + std::u16string(checksumFileExtension(kind));
}

}  // namespace vorlix
