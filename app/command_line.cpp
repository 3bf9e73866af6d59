#include "app/command_line.h"

#include <cstddef>

#include "base/windows_path.h"

namespace vorlix {
namespace {

char16_t upperAscii(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// The system passes such a path on without parsing it, so it is the user's exactly.
bool isVerbatim(std::u16string_view path) { return path.substr(0, 4) == u"\\\\?\\"; }

bool separatorAt(std::u16string_view path, std::size_t at) {
  return at < path.size() && isPathSeparator(path[at]);
}

std::size_t segmentEnd(std::u16string_view path, std::size_t at) {
  while (at < path.size() && !isPathSeparator(path[at])) ++at;
  return at;
}

enum class Kind { Full, Rooted, DriveRelative, Relative };

// Where a path starts: the root as a full path writes it ("C:", "\\server\share", "\\.\C:",
// "\\.\UNC\server\share"; nothing for a relative path), and where the rest begins.
struct Root {
  Kind kind;
  std::u16string text;
  std::size_t end;
  char16_t drive;  // the upper-case letter of a drive path, else 0
};

Root rootOf(std::u16string_view path) {
  const std::size_t size = path.size();
  if (size >= 2 && isPathSeparator(path[0]) && isPathSeparator(path[1])) {
    const bool device = size >= 3 && (path[2] == u'.' || path[2] == u'?') &&
                        (size == 3 || isPathSeparator(path[3]));
    Root root{Kind::Full, device ? std::u16string(u"\\\\") + path[2] : u"\\\\", device ? 3u : 2u,
              0};
    // ".." never goes above a share, nor above a device (and for "UNC" its server and share).
    int segments = device ? 1 : 2;
    for (int i = 0; i < segments; ++i) {
      std::size_t start = root.end;
      while (separatorAt(path, start)) ++start;
      if (start == size) break;
      const std::size_t end = segmentEnd(path, start);
      const std::u16string_view segment = path.substr(start, end - start);
      if (device || i > 0) root.text += u'\\';
      root.text += segment;
      root.end = end;
      if (device && i == 0 && equalIgnoringAsciiCase(segment, u"UNC")) segments = 3;
    }
    return root;
  }
  if (size >= 2 && isDriveLetter(path[0]) && path[1] == u':') {
    return {separatorAt(path, 2) ? Kind::Full : Kind::DriveRelative,
            std::u16string(path.substr(0, 2)), 2, upperAscii(path[0])};
  }
  return {separatorAt(path, 0) ? Kind::Rooted : Kind::Relative, {}, 0, 0};
}

// Adds the components of `rest` to a resolved list: empty ones and "." go, ".." takes the last
// one back and stops at the root.
void addComponents(std::u16string_view rest, std::vector<std::u16string_view>& components) {
  std::size_t at = 0;
  while (at < rest.size()) {
    const std::size_t end = segmentEnd(rest, at);
    const std::u16string_view part = rest.substr(at, end - at);
    if (part == u"..") {
      if (!components.empty()) components.pop_back();
    } else if (!part.empty() && part != u".") {
      components.push_back(part);
    }
    at = end + 1;
  }
}

std::u16string joined(const std::u16string& root, bool rootSeparator,
                      const std::vector<std::u16string_view>& components) {
  std::size_t size = root.size() + 1;
  for (const std::u16string_view part : components) size += part.size() + 1;
  std::u16string out;
  out.reserve(size);
  out += root;
  if (components.empty() && rootSeparator) out += u'\\';
  for (const std::u16string_view part : components) {
    out += u'\\';
    out += part;
  }
  return out;
}

}  // namespace

std::u16string fullPath(std::u16string_view path, std::u16string_view currentFolder) {
  if (isVerbatim(path)) return std::u16string(path);
  const Root own = rootOf(path);
  std::vector<std::u16string_view> components;
  if (own.kind == Kind::Full) {
    addComponents(path.substr(own.end), components);
    return joined(own.text, separatorAt(path, own.end), components);
  }
  const Root base = rootOf(currentFolder);
  if (own.kind == Kind::Rooted) {
    addComponents(path, components);
    return joined(base.text, true, components);
  }
  if (own.kind == Kind::DriveRelative && own.drive != base.drive) {
    addComponents(path.substr(own.end), components);
    return joined(own.text, true, components);
  }
  addComponents(currentFolder.substr(base.end), components);
  addComponents(path.substr(own.end), components);
  return joined(base.text, separatorAt(currentFolder, base.end), components);
}

std::vector<std::u16string> argumentPaths(const std::vector<std::u16string>& arguments,
                                          std::u16string_view currentFolder) {
  std::vector<std::u16string> paths;
  paths.reserve(arguments.size());
  for (const std::u16string& argument : arguments)
    if (!argument.empty()) paths.push_back(fullPath(argument, currentFolder));
  return paths;
}

}  // namespace vorlix
