#include "engine/list_tables.h"

#include <algorithm>

#include "base/checksum_format.h"

namespace vorlix {
namespace {

bool allDigits(std::u16string_view text) {
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return !text.empty();
}

// An entry that Get-FileHash gives: its algorithm by name, its hash and its path, which a table
// may have cut short.
void powerShellEntry(std::u16string_view algorithm, std::u16string_view hash,
                     std::u16string_view path, std::size_t line, EntrySink& sink) {
  LineEntry found;
  found.kind = kindNamedIgnoringCase(algorithm);
  found.digest = hash;
  found.name = trimBlanks(path);
  found.pathWhereMade = true;
  if (!found.kind || !isHexText(hash) || isCutShort(found.name)) {
    sink.malformed(line);
  } else {
    sink.entry(found, line);
  }
}

}  // namespace

std::optional<RecordBlock> RecordBlock::open(const ListLine& line) {
  std::u16string_view value;
  if (line.indented() || readPowerShellKey(line.text, value) != PowerShellKey::Algorithm)
    return std::nullopt;
  RecordBlock block;
  block.line = line.number;
  block.values[0] = value;
  block.has[0] = true;
  block.last = PowerShellKey::Algorithm;
  return block;
}

Take RecordBlock::take(const ListLine& line, EntrySink&) {
  if (line.text.empty()) return Take::Ended;
  std::u16string_view value;
  const PowerShellKey key =
      line.indented() ? PowerShellKey::None : readPowerShellKey(line.text, value);
  if (key != PowerShellKey::None) {
    const int at = static_cast<int>(key) - 1;
    if (has[at]) return Take::Passed;  // the next record
    values[at] = value;
    has[at] = true;
    last = key;
    return Take::Kept;
  }
  // Format-List wraps a long value onto lines indented to where it starts.
  if (!line.indented() || last == PowerShellKey::None) return Take::Passed;
  values[static_cast<int>(last) - 1] += trimBlanks(line.text);
  return Take::Kept;
}

void RecordBlock::close(EntrySink& sink) {
  if (!has[0] || !has[1] || !has[2]) {
    sink.malformed(line);
    return;
  }
  powerShellEntry(values[0], values[1], values[2], line, sink);
}

std::optional<PowerShellTable> PowerShellTable::open(const ListLine& line) {
  const std::vector<std::u16string_view> words = wordsOf(line.text);
  if (words.size() != 3 || words[0] != u"Algorithm" || words[1] != u"Hash" || words[2] != u"Path")
    return std::nullopt;
  PowerShellTable table;
  table.line = line.number;
  return table;
}

Take PowerShellTable::take(const ListLine& line, EntrySink& sink) {
  if (!underlined) {
    std::vector<Column> columns;
    if (!readUnderline(line.raw, columns) || columns.size() != 3) return Take::Passed;
    underlined = true;
    return Take::Kept;
  }
  if (line.text.empty()) return Take::Ended;
  // Format-Table -Wrap goes on with a long path in the lines below, under its column.
  if (rowOpen && line.indented()) {
    path += trimBlanks(line.text);
    return Take::Kept;
  }
  closeRow(sink);
  const std::vector<std::u16string_view> words = wordsOf(line.text);
  if (words.size() < 3) {
    sink.malformed(line.number);
    return Take::Kept;
  }
  rowOpen = true;
  rowLine = line.number;
  algorithm = words[0];
  hash = words[1];
  // The path is the rest of the line, its own spaces kept.
  const std::size_t pathAt = static_cast<std::size_t>(words[2].data() - line.text.data());
  path = trimBlanks(line.text.substr(pathAt));
  return Take::Kept;
}

void PowerShellTable::closeRow(EntrySink& sink) {
  if (!rowOpen) return;
  rowOpen = false;
  powerShellEntry(algorithm, hash, path, rowLine, sink);
}

void PowerShellTable::close(EntrySink& sink) {
  if (!underlined) sink.malformed(line);
  closeRow(sink);
}

std::optional<SevenZipTable> SevenZipTable::open(const ListLine& line) {
  const std::vector<std::u16string_view> words = wordsOf(line.text);
  const std::size_t count = words.size();
  if (count < 3 || words[count - 2] != u"Size" || words[count - 1] != u"Name") return std::nullopt;
  SevenZipTable table;
  table.line = line.number;
  for (std::size_t i = 0; i + 2 < count; ++i)
    table.kinds.push_back(kindNamedIgnoringCase(words[i]));
  return table;
}

std::u16string_view SevenZipTable::cell(std::u16string_view raw, std::size_t column) const {
  const Column& at = columns[column];
  if (at.start >= raw.size()) return {};
  return trimBlanks(raw.substr(at.start, at.end - at.start));
}

bool SevenZipTable::isTotals(const ListLine& line) const {
  static constexpr std::u16string_view kTotals[] = {u"Size:", u"Files:", u"Folders:",
                                                    u"Everything is Ok"};
  for (const std::u16string_view start : kTotals) {
    if (startsWith(line.text, start)) return true;
  }
  if (line.text.find(u" for data") != std::u16string_view::npos) return true;
  // The digest of all the data, and its size, with no name.
  return line.raw.size() <= columns.back().start && allDigits(cell(line.raw, columns.size() - 2));
}

void SevenZipTable::row(const ListLine& line, EntrySink& sink) {
  const std::u16string_view raw = line.raw;
  const std::size_t sizeColumn = columns.size() - 2;
  bool anyDigest = false;
  for (std::size_t i = 0; i < kinds.size(); ++i) anyDigest = anyDigest || !cell(raw, i).empty();
  const std::u16string_view size = cell(raw, sizeColumn);
  if (!anyDigest && size.empty()) return;  // a folder
  const std::size_t nameAt = columns.back().start;
  const std::size_t gapAt = std::min(columns[sizeColumn].end, raw.size());
  const bool gapBlank = trimBlanks(raw.substr(gapAt, std::min(nameAt, raw.size()) - gapAt)).empty();
  const std::u16string_view name = raw.size() > nameAt ? raw.substr(nameAt) : u"";
  bool known = false, usable = allDigits(size) && gapBlank && !name.empty();
  for (std::size_t i = 0; i < kinds.size() && usable; ++i) {
    if (!kinds[i]) continue;
    known = true;
    const std::u16string_view digest = cell(raw, i);
    usable = isHexText(digest) && digest.size() == hexDigitsOf(*kinds[i]);
  }
  if (!known || !usable) {
    sink.malformed(line.number);
    return;
  }
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (!kinds[i]) continue;
    LineEntry found;
    found.kind = kinds[i];
    found.digest = cell(raw, i);
    found.name = name;
    sink.entry(found, line.number);
  }
}

Take SevenZipTable::take(const ListLine& line, EntrySink& sink) {
  std::vector<Column> underline;
  switch (part) {
    case Part::Head:
      if (!readUnderline(line.raw, columns) || columns.size() != kinds.size() + 2) {
        columns.clear();
        return Take::Passed;
      }
      part = Part::Rows;
      return Take::Kept;
    case Part::Rows:
      if (readUnderline(line.raw, underline)) {
        part = Part::Totals;
      } else if (!line.text.empty()) {
        row(line, sink);
      }
      return Take::Kept;
    case Part::Totals:
      break;
  }
  return line.text.empty() || isTotals(line) ? Take::Kept : Take::Passed;
}

void SevenZipTable::close(EntrySink& sink) {
  if (part == Part::Head) sink.malformed(line);
}

bool isSevenZipBanner(std::u16string_view text) {
  return startsWith(text, u"7-Zip ") || startsWith(text, u"p7zip ");
}

}  // namespace vorlix
