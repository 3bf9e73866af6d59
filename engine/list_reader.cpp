#include "engine/list_reader.h"

#include <algorithm>
#include <utility>

#include "base/checksum_format.h"
#include "base/unicode.h"

namespace vorlix {
namespace {

constexpr std::u16string_view kBeginSigned = u"-----BEGIN PGP SIGNED MESSAGE-----";
constexpr std::u16string_view kBeginSignature = u"-----BEGIN PGP SIGNATURE-----";

// "-----BEGIN PGP …-----" and "-----END PGP …-----", by how they start.
bool isArmourLine(std::u16string_view line, std::u16string_view start) {
  return line.size() >= start.size() + 5 && startsWith(line, start) &&
         line.substr(line.size() - 5) == u"-----";
}

// "Hash: SHA256" and the like, between the first armour line and the signed text.
bool isArmourHeader(std::u16string_view line) {
  const std::size_t colon = line.find(u": ");
  return colon != std::u16string_view::npos && colon > 0 &&
         wordsOf(line.substr(0, colon)).size() == 1 && !isBlank(line[0]);
}

std::u16string_view lastName(std::u16string_view path) {
  const std::size_t separator = path.find_last_of(u"\\/");
  return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

// A name that a file can be looked up by.
bool isUsableName(std::u16string_view name) {
  return !name.empty() && name.find(u'\0') == std::u16string_view::npos && isWholeUtf16(name);
}

std::string lowerHex(std::u16string_view digits) {
  std::string text(digits.size(), '\0');
  // Digits have the 0x20 bit already, and A to F become a to f.
  for (std::size_t i = 0; i < digits.size(); ++i) text[i] = static_cast<char>(digits[i] | 0x20);
  return text;
}

}  // namespace

ListReader::ListReader(std::u16string_view fileName)
    : fileName_(fileName), blake2bName_(namesBlake2b(fileName)) {}

// False for a line of PGP armour: the lines around a clear-signed text, and the signature. The
// signed text's dash-escaping ("- " before a line that starts with '-') is undone.
bool ListReader::isText(std::u16string_view& text) {
  if ((armour_ == Armour::Outside || armour_ == Armour::Signed) &&
      (text.empty() || text[0] != u'-'))
    return true;
  // Armour lines may end in blanks.
  const std::u16string_view line = trimBlanks(text);
  switch (armour_) {
    case Armour::Outside:
      if (line == kBeginSigned) {
        armour_ = Armour::Headers;
        sawArmour_ = sawSignedText_ = true;
        return false;
      }
      if (!isArmourLine(line, u"-----BEGIN PGP ")) return true;
      armour_ = Armour::Inside;
      sawArmour_ = true;
      return false;
    case Armour::Headers:
      if (line.empty()) armour_ = Armour::Signed;
      if (line.empty() || isArmourHeader(line)) return false;
      armour_ = Armour::Signed;  // no blank line after the headers: the text starts here
      [[fallthrough]];
    case Armour::Signed:
      if (line == kBeginSignature) {
        armour_ = Armour::Inside;
        return false;
      }
      if (startsWith(text, u"- ")) text.remove_prefix(2);
      return true;
    case Armour::Inside:
      if (isArmourLine(line, u"-----END PGP ")) armour_ = Armour::Outside;
      return false;
  }
  return true;
}

void ListReader::line(std::u16string_view text, std::size_t number) {
  if (!isText(text)) return;
  std::size_t at = 0;
  while (at < text.size() && isBlank(text[at])) ++at;
  const ListLine line{text, text.substr(at), number};
  if (block_.index() != 0) {
    const Take take = std::visit([&](auto& block) { return block.take(line, *this); }, block_);
    if (take != Take::Kept) closeBlock();
    if (take != Take::Passed) return;
  }
  if (line.text.empty()) return;
  if (line.text[0] == u'#' || line.text[0] == u';') {
    comment(line.text);
    return;
  }
  single(line);
}

void ListReader::undecodable(std::size_t number) {
  closeBlock();
  ++candidates_;
  malformed(number);
}

void ListReader::closeBlock() {
  std::visit([&](auto& block) { block.close(*this); }, block_);
  block_ = NoBlock();
}

// Gentoo's "# SHA512 HASH" says which kind the lines below it hold; other comments say nothing.
void ListReader::comment(std::u16string_view text) {
  const std::vector<std::u16string_view> words = wordsOf(text.substr(1));
  if (text[0] == u'#' && words.size() == 2 && words[1] == u"HASH")
    gentooKind_ = kindNamedIgnoringCase(words[0]);
}

void ListReader::single(const ListLine& line) {
  ++candidates_;
  LineEntry found;
  if (readGnuLine(line.text, found)) {
    if (found.name.empty()) {
      bare(found.digest, line.number);
    } else {
      entry(found, line.number);
    }
    return;
  }
  if (readTaggedLine(line.text, found)) {
    entry(found, line.number);
    return;
  }
  if (isCertUtilLine(line.text)) {
    --candidates_;
    return;
  }
  if (auto block = CertUtilBlock::open(line)) {
    block_ = std::move(*block);
  } else if (auto record = RecordBlock::open(line)) {
    block_ = std::move(*record);
  } else if (auto table = PowerShellTable::open(line)) {
    block_ = std::move(*table);
  } else if (auto sevenZip = SevenZipTable::open(line)) {
    block_ = std::move(*sevenZip);
  } else if (sevenZipOutput_ || (candidates_ == 1 && isSevenZipBanner(line.text))) {
    sevenZipOutput_ = true;
    --candidates_;  // 7-Zip's own words around its table ("Scanning the drive:")
  } else if (auto gpg = GpgBlock::open(line)) {
    block_ = std::move(*gpg);
  } else {
    malformed(line.number);
  }
}

std::optional<DigestKind> ListReader::kindOf(const LineEntry& found) const {
  if (found.kind) return found.kind;
  if (gentooKind_) return *gentooKind_;
  return kindOfHexDigits(found.digest.size(), blake2bName_);
}

void ListReader::bare(std::u16string_view digest, std::size_t number) {
  LineEntry found;
  found.digest = digest;
  const std::optional<DigestKind> kind = kindOf(found);
  if (!kind || hexDigitsOf(*kind) != digest.size()) {
    malformed(number);
    return;
  }
  bareLines_.push_back(number);
  bare_.kind = *kind;
  bare_.digest = lowerHex(digest);
}

void ListReader::entry(const LineEntry& found, std::size_t line) {
  const std::optional<DigestKind> kind = kindOf(found);
  ChecksumEntry made;
  if (found.escaped) {
    if (!undoEscapes(found.name, made.name)) made.name.clear();
  } else {
    made.name = found.name;
  }
  if (!kind || hexDigitsOf(*kind) != found.digest.size() || !isUsableName(made.name)) {
    malformed(line);
    return;
  }
  made.kind = *kind;
  made.digest = lowerHex(found.digest);
  made.pathWhereMade = found.pathWhereMade;
  list_.entries.push_back(std::move(made));
}

void ListReader::malformed(std::size_t line) { list_.malformedLines.push_back(line); }

ChecksumList ListReader::finish() {
  closeBlock();
  // A sidecar's one bare digest is of the file its name names without its own extension.
  if (bareLines_.size() == 1 && candidates_ == 1) {
    const std::u16string_view name = lastName(fileName_);
    const std::u16string_view file = name.substr(0, name.size() - sidecarSuffixLength(name));
    if (file.size() < name.size() && isUsableName(file)) {
      bare_.name = file;
      list_.entries.push_back(std::move(bare_));
      bareLines_.clear();
    }
  }
  std::vector<std::size_t>& lines = list_.malformedLines;
  const auto bareFrom = lines.insert(lines.end(), bareLines_.begin(), bareLines_.end());
  std::inplace_merge(lines.begin(), bareFrom, lines.end());
  list_.malformed = lines.size();
  return std::move(list_);
}

}  // namespace vorlix
