#include "base/windows_path.h"

namespace vorlix {
namespace {

char16_t lowerAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The name that starts at or after `at` (separators before it skipped), moving `at` past it;
// empty at the end of the path.
std::u16string_view nextName(std::u16string_view path, std::size_t& at) {
  while (at < path.size() && isPathSeparator(path[at])) ++at;
  const std::size_t start = at;
  while (at < path.size() && !isPathSeparator(path[at])) ++at;
  return path.substr(start, at - start);
}

// Adds '\' and the next name to root, when there is one.
void addRootName(std::u16string& root, std::u16string_view path, std::size_t& at) {
  const std::u16string_view name = nextName(path, at);
  if (!name.empty()) (root += u'\\') += name;
}

}  // namespace

PathPieces splitWindowsPath(std::u16string_view path) {
  PathPieces pieces;
  std::size_t at = 0;
  const std::size_t size = path.size();
  if (size >= 2 && isPathSeparator(path[0]) && isPathSeparator(path[1])) {
    pieces.start = PathPieces::Start::Absolute;
    pieces.root = u"\\";
    at = 1;
    addRootName(pieces.root, path, at);
    if (pieces.root.size() == 1) {
      pieces.root += u'\\';  // "\\" and no server
    } else if (pieces.root == u"\\\\?" || pieces.root == u"\\\\.") {
      // "\\?\" and "\\.\": the first name is a drive, "UNC" before a server and share, or a
      // volume or device. A server named so would read back as this.
      addRootName(pieces.root, path, at);
      if (equalIgnoringAsciiCase(pieces.root.substr(3), u"\\UNC")) {
        addRootName(pieces.root, path, at);
        addRootName(pieces.root, path, at);
      }
    } else {
      addRootName(pieces.root, path, at);  // the share
    }
  } else if (size >= 3 && isDriveLetter(path[0]) && path[1] == u':' && isPathSeparator(path[2])) {
    pieces.start = PathPieces::Start::Absolute;
    pieces.root = path.substr(0, 2);
    at = 2;
  } else if (size >= 1 && isPathSeparator(path[0])) {
    pieces.start = PathPieces::Start::Rooted;
  }
  pieces.separatedRoot =
      pieces.start != PathPieces::Start::Relative && at < size && isPathSeparator(path[at]);
  pieces.endsInSeparator = at < size && isPathSeparator(path[size - 1]);
  for (std::u16string_view name = nextName(path, at); !name.empty(); name = nextName(path, at)) {
    pieces.names.push_back(name);
  }
  return pieces;
}

void resolveDotNames(std::vector<std::u16string_view>& names) {
  std::size_t kept = 0;
  for (const std::u16string_view name : names) {
    if (name == u".") continue;
    if (name == u"..") {
      if (kept > 0) --kept;
      continue;
    }
    names[kept++] = name;
  }
  names.resize(kept);
}

std::u16string joinWindowsPath(std::u16string_view root,
                               const std::vector<std::u16string_view>& names,
                               bool endsInSeparator) {
  std::u16string path(root);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0 || !root.empty()) path += u'\\';
    path += names[i];
  }
  if (names.empty() && !root.empty()) path += u'\\';
  if (endsInSeparator && !names.empty()) path += u'\\';
  return path;
}

std::u16string plainRoot(std::u16string_view root) {
  if (root.size() == 6 && root.substr(0, 4) == u"\\\\?\\" && isDriveLetter(root[4]) &&
      root[5] == u':') {
    return std::u16string(root.substr(4));
  }
  if (root.size() > 8 && root.substr(0, 4) == u"\\\\?\\" &&
      equalIgnoringAsciiCase(root.substr(4, 4), u"UNC\\")) {
    // Not for a server named "?" or ".", whose plain form would read as another prefix.
    const std::u16string_view server = root.substr(8, root.find(u'\\', 8) - 8);
    if (server != u"?" && server != u".") return u"\\\\" + std::u16string(root.substr(8));
  }
  return std::u16string(root);
}

namespace {

// The system passes such a path on without parsing it.
bool isVerbatim(std::u16string_view path) { return path.substr(0, 4) == u"\\\\?\\"; }

bool isDriveRoot(std::u16string_view root) {
  return root.size() == 2 && isDriveLetter(root[0]) && root[1] == u':';
}

// "\\server\share" in its plain form, with a server that is neither "?" nor ".".
bool isShareRoot(std::u16string_view root) {
  if (root.size() < 5 || root.substr(0, 2) != u"\\\\") return false;
  const std::size_t gap = root.find(u'\\', 2);
  if (gap == std::u16string_view::npos || gap == 2 || gap + 1 == root.size()) return false;
  const std::u16string_view server = root.substr(2, gap - 2);
  return server != u"?" && server != u"." && root.find(u'\\', gap + 1) == std::u16string_view::npos;
}

// Where a checksum list's file may lie: on a drive, or on the share that holds the list. Servers
// and shares compare as Windows names them, ignoring case.
bool isListedFileRoot(std::u16string_view root, std::u16string_view listRoot) {
  const std::u16string plain = plainRoot(root);
  if (isDriveRoot(plain)) return true;
  if (plain.find(u':') != std::u16string::npos || !isShareRoot(plain)) return false;
  return equalIgnoringAsciiCase(plain, plainRoot(listRoot));
}

bool holdsColon(std::u16string_view text) { return text.find(u':') != std::u16string_view::npos; }

// A verbatim path that a checksum list may name: "\\?\C:\..." or "\\?\UNC\server\share..." on the
// list's share, with no stream; only '\' separates here, as the system reads it.
bool isListedVerbatim(std::u16string_view path, std::u16string_view listRoot) {
  const std::u16string_view rest = path.substr(4);
  if (rest.size() >= 3 && isDriveLetter(rest[0]) && rest[1] == u':' && rest[2] == u'\\')
    return !holdsColon(rest.substr(2));
  if (rest.size() < 4 || !equalIgnoringAsciiCase(rest.substr(0, 4), u"UNC\\") || holdsColon(rest))
    return false;
  const std::size_t server = rest.find(u'\\', 4);
  const std::size_t share =
      server == std::u16string_view::npos ? server : rest.find(u'\\', server + 1);
  const std::u16string root = u"\\\\" + std::u16string(rest.substr(4, share - 4));
  return isShareRoot(root) && equalIgnoringAsciiCase(root, plainRoot(listRoot));
}

// "X:" first and no separator after it: against the current folder of drive X:.
bool isDriveRelative(std::u16string_view path) {
  return path.size() >= 2 && isDriveLetter(path[0]) && path[1] == u':' &&
         !(path.size() > 2 && isPathSeparator(path[2]));
}

char16_t upperAscii(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// The root, then the names; the root alone keeps its separator when it had one.
std::u16string joined(std::u16string_view root, bool separatedRoot,
                      const std::vector<std::u16string_view>& names, bool endsInSeparator) {
  if (names.empty()) return std::u16string(root) + (separatedRoot ? u"\\" : u"");
  return joinWindowsPath(root, names, endsInSeparator);
}

}  // namespace

std::optional<std::u16string> resolvePath(std::u16string_view path, std::u16string_view folder,
                                          PathOrigin origin) {
  const bool fromList = origin == PathOrigin::ChecksumList;
  const PathPieces base = splitWindowsPath(folder);
  if (fromList && base.start != PathPieces::Start::Absolute) return std::nullopt;
  if (isVerbatim(path)) {
    if (fromList && !isListedVerbatim(path, base.root)) return std::nullopt;
    return std::u16string(path);
  }
  const bool driveRelative = isDriveRelative(path);
  if (fromList && driveRelative) return std::nullopt;
  const PathPieces own = splitWindowsPath(driveRelative ? path.substr(2) : path);
  if (fromList) {
    for (const std::u16string_view name : own.names)
      if (holdsColon(name)) return std::nullopt;
    const bool absolute = own.start == PathPieces::Start::Absolute;
    if (!isListedFileRoot(absolute ? own.root : base.root, base.root)) return std::nullopt;
  }
  std::vector<std::u16string_view> names;
  if (own.start == PathPieces::Start::Absolute) {
    names = own.names;
    resolveDotNames(names);
    return joined(own.root, own.separatedRoot, names, own.endsInSeparator);
  }
  if (driveRelative) {
    const std::u16string baseRoot = plainRoot(base.root);
    if (!isDriveRoot(baseRoot) || upperAscii(baseRoot[0]) != upperAscii(path[0])) {
      names = own.names;
      resolveDotNames(names);
      return joined(path.substr(0, 2), true, names, own.endsInSeparator);
    }
  }
  if (own.start == PathPieces::Start::Relative) names = base.names;
  names.insert(names.end(), own.names.begin(), own.names.end());
  resolveDotNames(names);
  const bool separated = own.start == PathPieces::Start::Rooted || base.separatedRoot;
  return joined(base.root, separated, names, own.endsInSeparator);
}

std::u16string folderOf(std::u16string_view path) {
  PathPieces pieces = splitWindowsPath(path);
  if (!pieces.names.empty()) pieces.names.pop_back();
  return joined(pieces.root, true, pieces.names, false);
}

bool equalIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

std::u16string comparablePath(std::u16string_view path) {
  std::u16string key(path);
  for (char16_t& c : key) c = isPathSeparator(c) ? u'\\' : lowerAscii(c);
  return key;
}

}  // namespace vorlix
