#include "engine/list_layouts.h"

#include "base/checksum_format.h"
#include "base/windows_path.h"

namespace vorlix {
namespace {

// certutil's Chinese words around the name: "的" before it, "哈希" after it; and the full-width
// colon a Chinese line may end in.
constexpr std::u16string_view kChineseOf = u" \u7684 ";
constexpr std::u16string_view kChineseHash = u" \u54C8\u5E0C";
constexpr char16_t kFullWidthColon = u'\uFF1A';

std::u16string_view skipBlanks(std::u16string_view text) {
  std::size_t at = 0;
  while (at < text.size() && isBlank(text[at])) ++at;
  return text.substr(at);
}

std::u16string_view trimEnd(std::u16string_view text) {
  std::size_t end = text.size();
  while (end > 0 && isBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

bool endsWith(std::u16string_view text, std::u16string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool holdsBlank(std::u16string_view text) {
  for (const char16_t c : text) {
    if (isBlank(c)) return true;
  }
  return false;
}

// The '\' of GNU's escaped form, taken off the line.
bool takeEscapeMark(std::u16string_view& text) {
  if (text.empty() || text[0] != u'\\') return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::u16string_view trimBlanks(std::u16string_view text) { return trimEnd(skipBlanks(text)); }

bool isHexText(std::u16string_view text) {
  for (const char16_t c : text) {
    if (!isHexDigit(c)) return false;
  }
  return !text.empty();
}

bool readGnuLine(std::u16string_view text, LineEntry& found) {
  found = {};
  found.escaped = takeEscapeMark(text);
  std::size_t digits = 0;
  while (digits < text.size() && isHexDigit(text[digits])) ++digits;
  if (!kindOfHexDigits(digits, false)) return false;
  found.digest = text.substr(0, digits);
  std::u16string_view rest = text.substr(digits);
  std::size_t blanks = 0;
  while (blanks < rest.size() && isBlank(rest[blanks])) ++blanks;
  if (blanks == rest.size()) return !found.escaped;  // a bare digest
  if (blanks == 0) return false;
  rest.remove_prefix(1);
  if (rest[0] == u' ' || rest[0] == u'*') rest.remove_prefix(1);  // the mode
  found.name = rest;
  return true;
}

bool readTaggedLine(std::u16string_view text, LineEntry& found) {
  found = {};
  found.escaped = takeEscapeMark(text);
  const std::size_t open = text.find(u'(');
  if (open == std::u16string_view::npos || open == 0) return false;
  std::u16string_view tag = text.substr(0, open);
  if (tag.back() == u' ') tag.remove_suffix(1);
  found.kind = kindNamed(tag);
  if (!found.kind) return false;
  const std::size_t close = text.rfind(u')');
  if (close == std::u16string_view::npos || close < open) return false;
  found.name = text.substr(open + 1, close - open - 1);
  std::u16string_view rest = skipBlanks(text.substr(close + 1));
  if (rest.empty() || rest[0] != u'=') return false;
  found.digest = skipBlanks(rest.substr(1));
  return isHexText(found.digest);
}

bool HexGroups::wellFormed() const {
  return groups == 1 || (even && (groupSize == 2 || groupSize == 4 || groupSize == 8));
}

bool addHexGroups(std::u16string_view text, HexGroups& groups) {
  text = trimBlanks(text);
  if (text.empty()) return false;
  for (const char16_t c : text) {
    if (!isHexDigit(c) && !isBlank(c)) return false;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && isHexDigit(text[end])) ++end;
    const std::size_t size = end - at;
    if (groups.groups++ == 0) {
      groups.groupSize = size;
    } else if (size != groups.groupSize) {
      groups.even = false;
    }
    groups.digits.append(text.substr(at, size));
    at = end;
    while (at < text.size() && isBlank(text[at])) ++at;
  }
  return true;
}

bool readGpgHead(std::u16string_view text, GpgHead& head) {
  head = {};
  const std::u16string_view line = trimEnd(text);
  if (!line.empty() && line.back() == u':') {
    head.name = line.substr(0, line.size() - 1);
    return !head.name.empty();
  }
  const std::size_t colon = line.rfind(u": ");
  if (colon == std::u16string_view::npos || colon == 0) return false;
  head.name = line.substr(0, colon);
  std::u16string_view rest = skipBlanks(line.substr(colon + 2));
  const std::size_t equals = rest.find(u" = ");
  if (equals != std::u16string_view::npos) {
    head.kindName = rest.substr(0, equals);
    if (holdsBlank(head.kindName)) return false;
    rest = skipBlanks(rest.substr(equals + 3));
  }
  head.groups = rest;
  return true;
}

bool readCertUtilHead(std::u16string_view text, std::u16string_view& kindName,
                      std::u16string_view& name) {
  std::u16string_view line = trimEnd(text);
  if (line.empty() || (line.back() != u':' && line.back() != kFullWidthColon)) return false;
  line.remove_suffix(1);
  std::size_t of = line.find(u" hash of ");
  if (of != std::u16string_view::npos) {
    name = line.substr(of + 9);
    if (startsWith(name, u"file ")) name.remove_prefix(5);
  } else if ((of = line.find(kChineseOf)) != std::u16string_view::npos &&
             endsWith(line, kChineseHash)) {
    name = line.substr(of + kChineseOf.size());
    name.remove_suffix(kChineseHash.size());
  } else {
    return false;
  }
  kindName = line.substr(0, of);
  return !kindName.empty() && !holdsBlank(kindName) && !name.empty();
}

bool isCertUtilLine(std::u16string_view text) {
  return text.size() >= 9 && equalIgnoringAsciiCase(text.substr(0, 9), u"CertUtil:");
}

bool readCertUtilDigest(std::u16string_view text, std::u16string& digits) {
  text = trimBlanks(text);
  digits.clear();
  if (isHexText(text)) {
    digits = text;
    return true;
  }
  // Bytes with one space between them: "3f 4a 5b".
  for (std::size_t at = 0; at < text.size(); at += 3) {
    if (at + 2 > text.size() || !isHexDigit(text[at]) || !isHexDigit(text[at + 1])) return false;
    if (at + 2 < text.size() && text[at + 2] != u' ') return false;
    digits.append(text.substr(at, 2));
  }
  return !digits.empty();
}

PowerShellKey readPowerShellKey(std::u16string_view text, std::u16string_view& value) {
  struct Key {
    std::u16string_view name;
    PowerShellKey key;
  };
  static constexpr Key kKeys[] = {{u"Algorithm", PowerShellKey::Algorithm},
                                  {u"Hash", PowerShellKey::Hash},
                                  {u"Path", PowerShellKey::Path}};
  for (const Key& each : kKeys) {
    if (!startsWith(text, each.name)) continue;
    std::size_t at = each.name.size();
    while (at < text.size() && text[at] == u' ') ++at;
    if (at == text.size() || text[at] != u':') return PowerShellKey::None;
    if (at + 1 < text.size() && text[at + 1] != u' ') return PowerShellKey::None;
    value = trimBlanks(text.substr(at + 1));
    return each.key;
  }
  return PowerShellKey::None;
}

std::vector<std::u16string_view> wordsOf(std::u16string_view text) {
  std::vector<std::u16string_view> words;
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at == text.size()) return words;
    std::size_t end = at;
    while (end < text.size() && !isBlank(text[end])) ++end;
    words.push_back(text.substr(at, end - at));
    at = end;
  }
}

bool readUnderline(std::u16string_view line, std::vector<Column>& columns) {
  columns.clear();
  for (std::size_t at = 0; at < line.size();) {
    if (isBlank(line[at])) {
      ++at;
      continue;
    }
    if (line[at] != u'-') return false;
    std::size_t end = at;
    while (end < line.size() && line[end] == u'-') ++end;
    columns.push_back({at, end});
    at = end;
  }
  return !columns.empty();
}

bool isCutShort(std::u16string_view name) {
  return endsWith(name, u"...") || endsWith(name, u"\u2026");
}

}  // namespace vorlix
