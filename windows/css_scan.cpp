/*
 * Walks the sheet one GBK character at a time and steps over quoted strings as a whole, so that
 * braces and separators inside them do not count. stringEnd gives the jump, findOutside searches
 * with it, and blockEnd and splitOutside repeat findOutside. A search must therefore start on a
 * character boundary outside any string.
 */
#include "windows/css_scan.h"

#include "base/text.h"

namespace vorlix::css {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool isQuote(char c) { return c == '"' || c == '\''; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string normalised(std::string_view text) {
  text = trimmed(text);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = gbkCharLength(text, i);
    char c = text[i];
    if (length == 2) {
      out.append(text.substr(i, 2));
    } else if (isSpace(c)) {
      if (out.empty() || out.back() != ' ') out += ' ';
    } else {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      out += c;
    }
    i += length;
  }
  return out;
}

std::size_t stringEnd(std::string_view text, std::size_t pos) {
  const char quote = text[pos];
  std::size_t i = pos + 1;
  while (i < text.size()) {
    if (text[i] == quote) return i + 1;
    if (text[i] == '\\' && i + 1 < text.size()) {
      // Steps over the backslash and the whole next character, so an escaped quote does not end
      // the string. A backslash as the last byte counts as plain.
      i += 1 + gbkCharLength(text, i + 1);
    } else {
      i += gbkCharLength(text, i);
    }
  }
  return text.size();
}

std::string unquoted(std::string_view text) {
  std::string out;
  const std::size_t end = stringEnd(text, 0);
  // The test on end keeps a lone opening quote from passing for its own closing one.
  const std::size_t last = end > 1 && text[end - 1] == text[0] ? end - 1 : end;
  for (std::size_t i = 1; i < last;) {
    if (text[i] == '\\' && i + 1 < last) ++i;
    const std::size_t length = gbkCharLength(text, i);
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

std::string withoutComments(std::string_view sheet) {
  std::string out;
  out.reserve(sheet.size());
  for (std::size_t i = 0; i < sheet.size();) {
    if (isQuote(sheet[i])) {
      const std::size_t end = stringEnd(sheet, i);
      out.append(sheet.substr(i, end - i));
      i = end;
    } else if (sheet.substr(i, 2) == "/*") {
      const std::size_t close = sheet.find("*/", i + 2);
      i = close == npos ? sheet.size() : close + 2;
      out += ' ';
    } else {
      const std::size_t length = gbkCharLength(sheet, i);
      out.append(sheet.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::size_t findOutside(std::string_view text, std::size_t from, std::string_view stops) {
  for (std::size_t i = from; i < text.size();) {
    if (isQuote(text[i])) {
      i = stringEnd(text, i);
    } else {
      if (stops.find(text[i]) != npos) return i;
      i += gbkCharLength(text, i);
    }
  }
  return npos;
}

std::size_t blockEnd(std::string_view text, std::size_t open) {
  // The brace at open makes this 1 first, so it cannot drop below zero: in "{a{b}c}" it runs 1, 2,
  // 1, 0 and the result is 6.
  std::size_t depth = 0;
  for (std::size_t i = open; (i = findOutside(text, i, "{}")) != npos; ++i) {
    if (text[i] == '{') {
      ++depth;
    } else if (--depth == 0) {
      return i;
    }
  }
  return npos;
}

// Empty pieces are kept: "a;;b" gives three and an empty text gives one, so callers must cope with
// them.
std::vector<std::string_view> splitOutside(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  const char stops[] = {separator, '\0'};
  std::size_t start = 0;
  while (true) {
    const std::size_t at = findOutside(text, start, std::string_view(stops, 1));
    parts.push_back(text.substr(start, at == npos ? npos : at - start));
    if (at == npos) return parts;
    start = at + 1;
  }
}

}  // namespace vorlix::css
