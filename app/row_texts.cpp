// The texts of the result rows' cells, made when a cell is drawn or exported.
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/result_rows.h"
#include "app/row_store.h"
#include "app/texts.h"
#include "engine/texts.h"

namespace vorlix {
namespace {

// 2012-3-5 9:7:3, no leading zeros.
std::string modifiedText(const LocalTime& time) {
  char text[6 * 11 + 5 + 1];  // six ints of at most 11 characters, five separators
  const int length = std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", time.year, time.month,
                                   time.day, time.hour, time.minute, time.second);
  return std::string(text, static_cast<std::size_t>(length));
}

std::optional<DigestKind> kindShownIn(ResultColumn column) {
  for (int k = 0; k < kShownKindCount; ++k)
    if (columnOf(static_cast<DigestKind>(k)) == column) return static_cast<DigestKind>(k);
  return std::nullopt;
}

// What a row's first digest cell says of a file that has no digests, in both forms.
struct StateText {
  const char* text;
  const char16_t* exact;
};

StateText stateText(StoredRow::State state) {
  switch (state) {
    case StoredRow::State::InWork:
      return {kInWork, kInWorkU};
    case StoredRow::State::Missing:
      return {kNotFound, kNotFoundU};
    case StoredRow::State::OpenFailed:
      return {kOpenFailed, kOpenFailedU};
    case StoredRow::State::ReadFailed:
      return {kReadFailed, kReadFailedU};
    case StoredRow::State::Read:
      break;
  }
  return {"", u""};
}

std::u16string exactPathOf(const StoredRow& row) {
  std::u16string path(row.pathUnits, u'\0');
  if (row.has(StoredRow::kWidePath)) {
    std::memcpy(path.data(), row.path, path.size() * sizeof(char16_t));
  } else {
    for (std::size_t i = 0; i < path.size(); ++i) path[i] = row.path[i];
  }
  return path;
}

}  // namespace

std::string_view ResultRows::textOf(const StoredRow& row) const {
  const auto* bytes = reinterpret_cast<const char*>(row.path);
  if (!row.has(StoredRow::kOwnText)) return {bytes, row.pathUnits};
  const std::size_t pathBytes = row.pathUnits * (row.has(StoredRow::kWidePath) ? 2u : 1u);
  return {bytes + pathBytes, row.textBytes};
}

std::string_view ResultRows::nameView(int row) const {
  const StoredRow* of = at(row);
  return of ? fileNameView(textOf(*of), isLead_) : std::string_view();
}

std::string ResultRows::cellText(int row, ResultColumn column) const {
  const StoredRow* of = at(row);
  if (!of) return {};
  const bool found = of->has(StoredRow::kFound);
  switch (column) {
    case ResultColumn::Name:
      return std::string(nameView(row));
    case ResultColumn::Path:
      return std::string(textOf(*of));
    case ResultColumn::Size:
      return found ? std::to_string(of->size) : std::string();
    case ResultColumn::Modified:
      return found ? modifiedText(unpacked(of->modified)) : std::string();
    default:
      break;
  }
  const std::optional<DigestKind> kind = kindShownIn(column);
  if (!kind) return {};
  if (of->state != StoredRow::State::Read)
    return *kind == DigestKind::Md5 ? stateText(of->state).text : "";
  if (!of->hasKind(*kind)) return {};
  return upperHexText(of->digests + of->offsetOf(*kind), digestBytesOf(*kind));
}

std::u16string ResultRows::exactCellText(int row, ResultColumn column) const {
  const StoredRow* of = at(row);
  if (!of) return {};
  if (column == ResultColumn::Path) return exactPathOf(*of);
  if (column == ResultColumn::Name) {
    // As the Name cell is made of the path: its last backslash-separated part.
    const std::u16string path = exactPathOf(*of);
    const std::size_t last = path.find_last_of(u'\\');
    return last == std::u16string::npos ? path : path.substr(last + 1);
  }
  const std::optional<DigestKind> kind = kindShownIn(column);
  if (kind && *kind == DigestKind::Md5 && of->state != StoredRow::State::Read)
    return stateText(of->state).exact;
  // The other cells are ASCII.
  const std::string text = cellText(row, column);
  return std::u16string(text.begin(), text.end());
}

}  // namespace vorlix
