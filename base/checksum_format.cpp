#include "base/checksum_format.h"

#include <array>

#include "base/windows_path.h"

namespace vorlix {
namespace {

struct KindName {
  std::u16string_view name;
  DigestKind kind;
};
constexpr std::array<KindName, 16> kKindNames = {{
    {u"MD5", DigestKind::Md5},
    {u"SHA1", DigestKind::Sha1},
    {u"SHA224", DigestKind::Sha224},
    {u"SHA256", DigestKind::Sha256},
    {u"SHA384", DigestKind::Sha384},
    {u"SHA512", DigestKind::Sha512},
    {u"SHA2-224", DigestKind::Sha224},
    {u"SHA2-256", DigestKind::Sha256},
    {u"SHA2-384", DigestKind::Sha384},
    {u"SHA2-512", DigestKind::Sha512},
    {u"BLAKE2b", DigestKind::Blake2b},
    {u"BLAKE2b-512", DigestKind::Blake2b},
    {u"BLAKE2b512", DigestKind::Blake2b},
    {u"BLAKE2B", DigestKind::Blake2b},
    {u"BLAKE2B-512", DigestKind::Blake2b},
    {u"BLAKE2B512", DigestKind::Blake2b},
}};

// In kind order.
constexpr std::array<std::u16string_view, kDigestKindCount> kExtensions = {
    u".md5", u".sha1", u".sha256", u".sha512", u".sha224", u".sha384", u".b2"};

// A name's escape and what it stands for.
struct Escape {
  char16_t letter, stands;
};
constexpr std::array<Escape, 3> kEscapes = {{{u'\\', u'\\'}, {u'n', u'\n'}, {u'r', u'\r'}}};

std::u16string_view lastName(std::u16string_view path) {
  const std::size_t separator = path.find_last_of(u"\\/");
  return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

std::u16string lowerAscii(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower) c = lowerAscii(c);
  return lower;
}

bool isAsciiLetterOrDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool endsWith(std::u16string_view text, std::u16string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool holds(std::u16string_view text, std::u16string_view part) {
  return text.find(part) != std::u16string_view::npos;
}

// A lower-case last name without the ".asc" of an armoured copy, then the ".txt" of a text one.
std::u16string_view stemOf(std::u16string_view lower) {
  if (endsWith(lower, u".asc")) lower.remove_suffix(4);
  if (endsWith(lower, u".txt")) lower.remove_suffix(4);
  return lower;
}

// The length of the digest extension, with any "sum" or "sums" after it, that a stem ends in.
std::size_t digestExtensionLength(std::u16string_view stem) {
  for (const std::u16string_view sums : {u"sums", u"sum", u""}) {
    if (!endsWith(stem, sums)) continue;
    const std::u16string_view before = stem.substr(0, stem.size() - sums.size());
    for (const std::u16string_view extension : kExtensions) {
      if (endsWith(before, extension)) return extension.size() + sums.size();
    }
  }
  return 0;
}

}  // namespace

ListName listNameOf(std::u16string_view fileName) {
  const std::u16string lower = lowerAscii(lastName(fileName));
  const std::u16string_view stem = stemOf(lower);
  if (digestExtensionLength(stem) > 0 || endsWith(stem, u".sum") || endsWith(stem, u".sums") ||
      endsWith(stem, u".digests"))
    return ListName::OnlyList;
  const bool mentions =
      holds(lower, u"sums") || holds(lower, u"sum.txt") || holds(lower, u"checksum");
  if (!mentions) return ListName::None;
  for (const char16_t c : stem) {
    if (!isAsciiLetterOrDigit(c)) return ListName::Mentions;
  }
  return holds(stem, u"sum") ? ListName::OnlyList : ListName::Mentions;
}

std::size_t sidecarSuffixLength(std::u16string_view fileName) {
  const std::u16string lower = lowerAscii(lastName(fileName));
  const std::u16string_view stem = stemOf(lower);
  const std::size_t extension = digestExtensionLength(stem);
  return extension == 0 ? 0 : lower.size() - stem.size() + extension;
}

bool namesBlake2b(std::u16string_view fileName) {
  const std::u16string lower = lowerAscii(lastName(fileName));
  for (std::size_t at = lower.find(u"b2"); at != std::u16string::npos;
       at = lower.find(u"b2", at + 1)) {
    if (at == 0 || !isAsciiLetterOrDigit(lower[at - 1])) return true;
  }
  for (std::size_t at = lower.find(u"blake2"); at != std::u16string::npos;
       at = lower.find(u"blake2", at + 1)) {
    if (at == 0 || !isAsciiLetterOrDigit(lower[at - 1])) return true;
  }
  return false;
}

std::optional<DigestKind> kindNamed(std::u16string_view name) {
  for (const KindName& each : kKindNames) {
    if (each.name == name) return each.kind;
  }
  return std::nullopt;
}

std::optional<DigestKind> kindNamedIgnoringCase(std::u16string_view name) {
  for (const KindName& each : kKindNames) {
    if (equalIgnoringAsciiCase(each.name, name)) return each.kind;
  }
  return std::nullopt;
}

std::optional<DigestKind> kindOfHexDigits(std::size_t digits, bool blake2b) {
  if (digits == hexDigitsOf(DigestKind::Sha512)) {
    return blake2b ? DigestKind::Blake2b : DigestKind::Sha512;
  }
  for (const DigestKind kind : {DigestKind::Md5, DigestKind::Sha1, DigestKind::Sha224,
                                DigestKind::Sha256, DigestKind::Sha384}) {
    if (hexDigitsOf(kind) == digits) return kind;
  }
  return std::nullopt;
}

std::u16string_view checksumFileExtension(DigestKind kind) {
  return kExtensions[static_cast<std::size_t>(kind)];
}

bool needsEscapes(std::string_view name) {
  for (const char c : name) {
    for (const Escape& escape : kEscapes) {
      if (c == escape.stands) return true;
    }
  }
  return false;
}

void appendEscaped(std::string& bytes, std::string_view name) {
  for (const char c : name) {
    bool escaped = false;
    for (const Escape& escape : kEscapes) {
      if (c != escape.stands) continue;
      bytes += '\\';
      bytes += static_cast<char>(escape.letter);
      escaped = true;
    }
    if (!escaped) bytes += c;
  }
}

bool undoEscapes(std::u16string_view text, std::u16string& name) {
  name.clear();
  name.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != u'\\') {
      name += text[at];
      continue;
    }
    if (++at == text.size()) return false;
    bool known = false;
    for (const Escape& escape : kEscapes) {
      if (text[at] != escape.letter) continue;
      name += escape.stands;
      known = true;
    }
    if (!known) return false;
  }
  return true;
}

}  // namespace vorlix
