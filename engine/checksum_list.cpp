#include "engine/checksum_list.h"

#include <array>

#include "base/windows_path.h"

namespace vorlix {
namespace {

constexpr std::array<std::u16string_view, 6> kChecksumExtensions = {
    u".md5", u".sha1", u".sha256", u".md5sum", u".sha1sum", u".sha256sum"};
constexpr std::array<std::u16string_view, 6> kChecksumFileNames = {
    u"MD5SUMS", u"SHA1SUMS", u"SHA256SUMS", u"MD5SUMS.txt", u"SHA1SUMS.txt", u"SHA256SUMS.txt"};

struct Tag {
  std::u16string_view text;  // up to the parenthesis that opens the name
  DigestKind kind;
};
constexpr std::array<Tag, 3> kTags = {{
    {u"MD5 (", DigestKind::Md5},
    {u"SHA1 (", DigestKind::Sha1},
    {u"SHA256 (", DigestKind::Sha256},
}};

std::u16string_view lastName(std::u16string_view path) {
  const std::size_t separator = path.find_last_of(u"\\/");
  return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

bool endsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view end) {
  return text.size() >= end.size() &&
         equalIgnoringAsciiCase(text.substr(text.size() - end.size()), end);
}

// The length of the checksum extension that the name ends in; 0 when it ends in none.
std::size_t checksumExtensionLength(std::u16string_view name) {
  for (const std::u16string_view extension : kChecksumExtensions) {
    if (endsWithIgnoringAsciiCase(name, extension)) return extension.size();
  }
  return 0;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool isHex(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool kindOfLength(std::size_t digits, DigestKind& kind) {
  for (const DigestKind each : {DigestKind::Md5, DigestKind::Sha1, DigestKind::Sha256}) {
    if (hexDigitsOf(each) == digits) {
      kind = each;
      return true;
    }
  }
  return false;
}

std::string lowerHex(std::u16string_view digits) {
  std::string text(digits.size(), '\0');
  // Digits have the 0x20 bit already, and A to F become a to f.
  for (std::size_t i = 0; i < digits.size(); ++i) text[i] = static_cast<char>(digits[i] | 0x20);
  return text;
}

// GNU's escapes: "\\", "\n" and "\r"; false at any other backslash, a lone last one included.
bool unescapeName(std::u16string_view text, std::u16string& name) {
  name.clear();
  name.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != u'\\') {
      name += text[at];
      continue;
    }
    if (++at == text.size()) return false;
    switch (text[at]) {
      case u'\\':
        name += u'\\';
        break;
      case u'n':
        name += u'\n';
        break;
      case u'r':
        name += u'\r';
        break;
      default:
        return false;
    }
  }
  return true;
}

// A name that a file can be looked up by.
bool isUsableName(std::u16string_view name) {
  return !name.empty() && name.find(u'\0') == std::u16string_view::npos && isWholeUtf16(name);
}

class Reader {
 public:
  explicit Reader(std::u16string_view fileName) : fileName_(lastName(fileName)) {}

  // One line, without its LF.
  void line(std::u16string_view text) {
    while (!text.empty() && text.back() == u'\r') text.remove_suffix(1);
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    text.remove_prefix(at);
    if (text.empty() || text[0] == u'#' || text[0] == u';') return;
    ++candidates_;
    switch (read(text)) {
      case Line::Entry:
        break;
      case Line::BareDigest:
        ++bareLines_;
        break;
      case Line::Malformed:
        ++list_.malformed;
        break;
    }
  }

  // A line whose bytes are not of the file's encoding.
  void undecodable() {
    ++candidates_;
    ++list_.malformed;
  }

  std::optional<ChecksumList> finish() {
    if (bareLines_ == 1 && candidates_ == 1) {
      const std::size_t extension = checksumExtensionLength(fileName_);
      const std::u16string_view file = fileName_.substr(0, fileName_.size() - extension);
      if (extension > 0 && isUsableName(file)) {
        bare_.name = file;
        list_.entries.push_back(std::move(bare_));
      } else {
        ++list_.malformed;
      }
    } else {
      list_.malformed += bareLines_;
    }
    if (list_.entries.empty()) return std::nullopt;
    return std::move(list_);
  }

 private:
  enum class Line { Entry, BareDigest, Malformed };

  Line read(std::u16string_view text) {
    const bool escaped = text[0] == u'\\';
    if (escaped) text.remove_prefix(1);
    ChecksumEntry found;
    std::u16string_view digest, name;
    const Tag* tag = nullptr;
    for (const Tag& each : kTags) {
      if (text.substr(0, each.text.size()) == each.text) tag = &each;
    }
    if (tag) {
      text.remove_prefix(tag->text.size());
      // The last ") = ", since a name may hold one.
      const std::size_t close = text.rfind(u") = ");
      if (close == std::u16string_view::npos) return Line::Malformed;
      name = text.substr(0, close);
      digest = text.substr(close + 4);
      found.kind = tag->kind;
      if (digest.size() != hexDigitsOf(found.kind)) return Line::Malformed;
      for (const char16_t c : digest) {
        if (!isHex(c)) return Line::Malformed;
      }
    } else {
      std::size_t digits = 0;
      while (digits < text.size() && isHex(text[digits])) ++digits;
      if (!kindOfLength(digits, found.kind)) return Line::Malformed;
      digest = text.substr(0, digits);
      std::u16string_view rest = text.substr(digits);
      std::size_t blanks = 0;
      while (blanks < rest.size() && isBlank(rest[blanks])) ++blanks;
      if (blanks == rest.size()) {
        if (escaped) return Line::Malformed;
        bare_.kind = found.kind;
        bare_.digest = lowerHex(digest);
        return Line::BareDigest;
      }
      if (blanks == 0) return Line::Malformed;
      rest.remove_prefix(1);
      if (rest[0] == u' ' || rest[0] == u'*') rest.remove_prefix(1);  // the mode
      name = rest;
    }
    if (escaped) {
      if (!unescapeName(name, found.name)) return Line::Malformed;
    } else {
      found.name = name;
    }
    if (!isUsableName(found.name)) return Line::Malformed;
    found.digest = lowerHex(digest);
    list_.entries.push_back(std::move(found));
    return Line::Entry;
  }

  std::u16string_view fileName_;
  ChecksumList list_;
  std::size_t candidates_ = 0;  // lines neither blank nor comments
  std::size_t bareLines_ = 0;
  ChecksumEntry bare_;  // the last bare digest
};

// Calls each(line) for every line of the text, without its LF.
template <class Text, class Each>
void forEachLine(Text text, Each each) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == Text::npos) end = text.size();
    each(text.substr(start, end - start));
    start = end + 1;
  }
}

void readUtf16(std::string_view bytes, bool bigEndian, Reader& reader) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  std::u16string_view view = text;
  // A dangling last byte leaves the last line broken.
  std::size_t brokenFrom = std::u16string_view::npos;
  if (bytes.size() % 2 != 0) {
    const std::size_t lastLineFeed = view.rfind(u'\n');
    brokenFrom = lastLineFeed == std::u16string_view::npos ? 0 : lastLineFeed + 1;
    view = view.substr(0, brokenFrom);
  }
  forEachLine(view, [&](std::u16string_view line) { reader.line(line); });
  if (brokenFrom != std::u16string_view::npos) reader.undecodable();
}

}  // namespace

bool isChecksumFileName(std::u16string_view fileName) {
  const std::u16string_view name = lastName(fileName);
  if (checksumExtensionLength(name) > 0) return true;
  for (const std::u16string_view listName : kChecksumFileNames) {
    if (equalIgnoringAsciiCase(name, listName)) return true;
  }
  return false;
}

std::optional<ChecksumList> readChecksumList(std::string_view bytes, std::u16string_view fileName,
                                             const AnsiDecoder& ansi) {
  if (bytes.size() > kMaxChecksumFileBytes) return std::nullopt;
  Reader reader(fileName);
  const auto startsWith = [&](std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
  };
  if (startsWith("\xFF\xFE")) {
    readUtf16(bytes.substr(2), false, reader);
  } else if (startsWith("\xFE\xFF")) {
    readUtf16(bytes.substr(2), true, reader);
  } else {
    // UTF-8 by its mark, or because it all is; with a mark, a line that is not is no entry.
    const bool marked = startsWith("\xEF\xBB\xBF");
    if (marked) bytes.remove_prefix(3);
    const bool utf8 = marked || isValidUtf8(bytes);
    std::u16string text;
    forEachLine(bytes, [&](std::string_view line) {
      if (!utf8) {
        reader.line(ansi.decode(line));
      } else if (utf8ToUtf16(line, text)) {
        reader.line(text);
      } else {
        reader.undecodable();
      }
    });
  }
  return reader.finish();
}

}  // namespace vorlix
