/*
 * Turns the page's markup into a flat list of runs in one pass. parseMarkup decides at each '<'
 * whether it opens a comment, a declaration or a tag, or is plain text. Text goes to RunBuilder
 * byte by byte, while the tags that readTag reads change the builder's bold depth and current link
 * or add a line break. A text run is started only when a byte arrives that the last run cannot
 * take, so a bold or link tag around nothing leaves no run behind.
 */
#include "windows/markup.h"

#include <cstddef>
#include <string_view>

namespace vorlix {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = asciiLower(c);
  return out;
}

struct Tag {
  bool closing = false;
  std::string name;  // lower case
  bool hasHref = false;
  std::string href;
};

// Reads the tag that starts at markup[pos] == '<'. Returns the position after its '>', or npos
// when the markup ends inside the tag.
std::size_t readTag(std::string_view markup, std::size_t pos, Tag& tag) {
  const std::size_t n = markup.size();
  std::size_t i = pos + 1;
  if (i < n && markup[i] == '/') {
    tag.closing = true;
    ++i;
  }
  const std::size_t nameStart = i;
  while (i < n && !isSpace(markup[i]) && markup[i] != '>' && markup[i] != '/') ++i;
  tag.name = lowered(markup.substr(nameStart, i - nameStart));
  while (true) {
    while (i < n && (isSpace(markup[i]) || markup[i] == '/')) ++i;
    if (i >= n) return std::string_view::npos;
    if (markup[i] == '>') return i + 1;
    // One attribute; its name takes at least one byte so the loop always moves on.
    const std::size_t attrStart = i++;
    while (i < n && !isSpace(markup[i]) && markup[i] != '=' && markup[i] != '>' && markup[i] != '/')
      ++i;
    const std::string attr = lowered(markup.substr(attrStart, i - attrStart));
    while (i < n && isSpace(markup[i])) ++i;
    // An attribute without a value; the top of the loop deals with what follows, the end of the
    // markup included.
    if (i >= n || markup[i] != '=') continue;
    ++i;
    while (i < n && isSpace(markup[i])) ++i;
    if (i >= n) return std::string_view::npos;
    std::string_view value;
    if (markup[i] == '"' || markup[i] == '\'') {
      // A '>' inside the quotes belongs to the value and does not end the tag.
      const std::size_t close = markup.find(markup[i], i + 1);
      if (close == std::string_view::npos) return close;
      value = markup.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      // An unquoted value runs on over '/', so an address keeps its slashes.
      const std::size_t valueStart = i;
      while (i < n && !isSpace(markup[i]) && markup[i] != '>') ++i;
      value = markup.substr(valueStart, i - valueStart);
    }
    // The first href wins when a tag repeats it.
    if (attr == "href" && !tag.hasHref) {
      tag.hasHref = true;
      tag.href = std::string(value);
    }
  }
}

class RunBuilder {
 public:
  explicit RunBuilder(std::vector<MarkupRun>& runs) : runs_(runs) {}

  void text(char c) {
    if (isSpace(c)) {
      // atSpace_ carries over from run to run, so a space before a bold tag and another just
      // inside it show as one, at the end of the earlier run.
      if (atSpace_) return;
      c = ' ';
    }
    atSpace_ = c == ' ';
    // Links are told apart by number, so two adjoining links to the same address stay two runs.
    if (runs_.empty() || runs_.back().lineBreak || runs_.back().bold != (bold_ > 0) ||
        runs_.back().link != link_) {
      MarkupRun run;
      run.bold = bold_ > 0;
      run.link = link_;
      if (link_ >= 0) run.href = href_;
      runs_.push_back(std::move(run));
    }
    runs_.back().text += c;
  }

  void tag(const Tag& tag) {
    if (tag.name == "br") {
      MarkupRun run;
      run.lineBreak = true;
      runs_.push_back(std::move(run));
      atSpace_ = true;  // white space at the start of a line does not show
    } else if (tag.name == "b") {
      if (!tag.closing) {
        ++bold_;
      } else if (bold_ > 0) {
        --bold_;
      }
    } else if (tag.name == "a") {
      // Links do not nest: opening or closing, an a tag ends the current link, and an opening one
      // with an href then takes the next number.
      link_ = -1;
      if (!tag.closing && tag.hasHref) {
        link_ = links_++;
        href_ = tag.href;
      }
    }
  }

 private:
  std::vector<MarkupRun>& runs_;
  // A depth and not a flag, so closing an inner b does not end the bold of the outer one.
  std::size_t bold_ = 0;
  int link_ = -1;
  int links_ = 0;
  std::string href_;
  // Starts true so that white space before the first text is dropped.
  bool atSpace_ = true;
};

}  // namespace

std::vector<MarkupRun> parseMarkup(const std::string& markupText) {
  const std::string_view markup(markupText);
  std::vector<MarkupRun> runs;
  RunBuilder builder(runs);
  const std::size_t n = markup.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = markup[i];
    // '<' and the tag syntax are below 0x40, so they are never the trail byte of a GBK pair.
    const char next = i + 1 < n ? markup[i + 1] : '\0';
    if (c != '<' || !(isAsciiLetter(next) || next == '/' || next == '!' || next == '?')) {
      builder.text(c);
      ++i;
    } else if (markup.substr(i, 4) == "<!--") {
      // Tested before the plain '!' case, because a comment may hold a '>' that would end it too
      // soon.
      const std::size_t end = markup.find("-->", i + 4);
      i = end == std::string_view::npos ? n : end + 3;
    } else if (next == '!' || next == '?') {
      const std::size_t end = markup.find('>', i);
      i = end == std::string_view::npos ? n : end + 1;
    } else {
      Tag tag;
      const std::size_t end = readTag(markup, i, tag);
      if (end == std::string_view::npos) break;
      builder.tag(tag);
      i = end;
    }
  }
  return runs;
}

}  // namespace vorlix
