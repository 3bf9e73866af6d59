#include "engine/checksum_list.h"

#include <algorithm>

#include "base/checksum_format.h"
#include "base/windows_path.h"
#include "engine/list_reader.h"

namespace vorlix {
namespace {

// Calls each(line, number) for every line of the text, without its LF and one CR before that,
// numbered from 1; gives the number of lines.
template <class Text, class Each>
std::size_t forEachLine(Text text, Each each) {
  std::size_t start = 0, number = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == Text::npos) end = text.size();
    Text line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    each(line, ++number);
    start = end + 1;
  }
  return number;
}

void readUtf16(std::string_view bytes, bool bigEndian, ListReader& reader) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  std::u16string_view view = text;
  // A dangling last byte leaves the last line broken.
  const bool dangling = bytes.size() % 2 != 0;
  if (dangling) {
    const std::size_t lastLineFeed = view.rfind(u'\n');
    view = view.substr(0, lastLineFeed == std::u16string_view::npos ? 0 : lastLineFeed + 1);
  }
  const std::size_t lines = forEachLine(
      view, [&](std::u16string_view line, std::size_t number) { reader.line(line, number); });
  if (dangling) reader.undecodable(lines + 1);
}

// Whether bytes with no byte-order mark are UTF-16, by their first pairs: the ASCII that every
// list is mostly made of has a NUL in every other byte. Nothing when they are not; else whether
// big-endian.
std::optional<bool> unmarkedUtf16(std::string_view bytes) {
  const std::size_t pairs = std::min<std::size_t>(bytes.size() / 2, 512);
  std::size_t little = 0, big = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    const bool firstNul = bytes[2 * i] == 0, secondNul = bytes[2 * i + 1] == 0;
    little += !firstNul && secondNul;
    big += firstNul && !secondNul;
  }
  if (pairs > 0 && 2 * little >= pairs && little > big) return false;
  if (pairs > 0 && 2 * big >= pairs && big > little) return true;
  return std::nullopt;
}

void readLines(std::string_view bytes, const AnsiDecoder& ansi, ListReader& reader) {
  const auto startsWith = [&](std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
  };
  if (startsWith("\xFF\xFE")) return readUtf16(bytes.substr(2), false, reader);
  if (startsWith("\xFE\xFF")) return readUtf16(bytes.substr(2), true, reader);
  if (const std::optional<bool> bigEndian = unmarkedUtf16(bytes))
    return readUtf16(bytes, *bigEndian, reader);
  // UTF-8 by its mark, a line that is not then being no entry; without one, each line that is
  // not UTF-8 is in the code page, so that one stray line leaves the other names as they are.
  const bool marked = startsWith("\xEF\xBB\xBF");
  if (marked) bytes.remove_prefix(3);
  std::u16string text;
  forEachLine(bytes, [&](std::string_view line, std::size_t number) {
    if (utf8ToUtf16(line, text)) {
      reader.line(text, number);
    } else if (marked) {
      reader.undecodable(number);
    } else {
      reader.line(ansi.decode(line), number);
    }
  });
}

}  // namespace

bool isChecksumFileName(std::u16string_view fileName) {
  return listNameOf(fileName) != ListName::None;
}

std::optional<ChecksumList> readChecksumFile(std::string_view bytes, std::u16string_view fileName,
                                             const AnsiDecoder& ansi) {
  const ListName name = listNameOf(fileName);
  if (name == ListName::None || bytes.size() > kMaxChecksumFileBytes) return std::nullopt;
  ListReader reader(fileName);
  readLines(bytes, ansi, reader);
  ChecksumList list = reader.finish();
  if (list.entries.empty() && (name == ListName::Mentions || reader.heldOnlyArmour()))
    return std::nullopt;
  return list;
}

std::optional<ChecksumList> readChecksumList(std::string_view bytes, std::u16string_view fileName,
                                             const AnsiDecoder& ansi) {
  std::optional<ChecksumList> list = readChecksumFile(bytes, fileName, ansi);
  if (list && list->entries.empty()) return std::nullopt;
  return list;
}

}  // namespace vorlix
