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
