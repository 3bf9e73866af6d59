#include "app/clipboard_digests.h"

#include <algorithm>
#include <array>

#include "app/texts.h"

namespace vorlix {
namespace {

// What a character is to a digest: a hex digit's value (0 to 15), or one of these. Only ASCII
// letters and digits join a run: a Chinese page writes "值d41d8…。" with no space around the
// digest, and that digest still counts.
constexpr unsigned char kLetter = 16;  // an ASCII letter that is no hex digit
constexpr unsigned char kOther = 17;

constexpr std::array<unsigned char, 128> kAsciiClasses = [] {
  std::array<unsigned char, 128> classes{};
  for (unsigned c = 0; c < 128; ++c) {
    if (c >= '0' && c <= '9') {
      classes[c] = static_cast<unsigned char>(c - '0');
    } else if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) {
      classes[c] = static_cast<unsigned char>((c | 0x20) - 'a' + 10);
    } else if ((c >= 'g' && c <= 'z') || (c >= 'G' && c <= 'Z')) {
      classes[c] = kLetter;
    } else {
      classes[c] = kOther;
    }
  }
  return classes;
}();

inline unsigned classOf(unsigned unit) { return unit < 128 ? kAsciiClasses[unit] : kOther; }
inline bool isHex(unsigned unit) { return classOf(unit) < 16; }
inline bool isLetterOrDigit(unsigned unit) { return classOf(unit) <= kLetter; }

bool isDigestLength(std::size_t digits) { return DigestSet::isDigestLength(digits); }

// What stands between two runs of hex digits, as far as joining them goes.
enum class Gap { Space, TwoSpaces, Dash, LineBreak, IndentedBreak, Other };

Gap gapOf(std::u16string_view gap) {
  if (gap == u" ") return Gap::Space;
  if (gap == u"  ") return Gap::TwoSpaces;
  if (gap == u"-") return Gap::Dash;
  std::size_t breaks = 0;
  bool indented = false;
  for (const char16_t c : gap) {
    if (c == u'\n') {
      ++breaks;
    } else if (c == u' ' || c == u'\t') {
      indented = indented || breaks > 0;
    } else if (c != u'\r') {
      return Gap::Other;
    }
  }
  if (breaks != 1) return Gap::Other;
  return indented ? Gap::IndentedBreak : Gap::LineBreak;
}

// A run of hex digits, as long as it goes.
struct Run {
  std::size_t start = 0, end = 0;
  bool boundedBefore = false, boundedAfter = false;  // no ASCII letter or digit next to it
  std::size_t length() const { return end - start; }
};

// Runs joined by gaps of one kind, read as one digest when they hold a digest's digits.
struct Join {
  std::size_t runs = 0, digits = 0;
  std::size_t from = 0, to = 0;
  std::size_t runLength = 0;  // of groups: the first run's
  bool bounded = false;       // nothing joins the first run before it
  bool dashes = false;        // groups with '-' between them
};

// gpg writes its groups of 4 and 8 in upper case; lower-case ones are words or a hex dump's.
bool mayGroup(std::u16string_view text, const Run& run) {
  if (run.length() == 2) return true;
  if (run.length() != 4 && run.length() != 8) return false;
  for (std::size_t i = run.start; i < run.end; ++i) {
    if (text[i] >= u'a') return false;
  }
  return true;
}

bool joinsGroups(const Join& groups, const Run& run, Gap gap) {
  if (groups.runs == 0 || run.length() != groups.runLength) return false;
  const bool spaced = gap == Gap::Space || gap == Gap::TwoSpaces || gap == Gap::IndentedBreak;
  if (groups.runs > 1) return groups.dashes ? gap == Gap::Dash : spaced;
  return spaced || (gap == Gap::Dash && run.length() == 2);
}

// Calls found(from, to, digits) for each part of the text that reads as one digest: the runs of a
// digest's length themselves, and the joins of runs.
template <class Found>
void forEachDigest(std::u16string_view text, Found found) {
  Join groups, lines;
  const auto close = [&](Join& join) {
    if (join.runs == 0) return;
    if (join.runs >= 2 && join.bounded && isDigestLength(join.digits))
      found(join.from, join.to, join.digits);
    join.runs = 0;
  };
  const auto open = [](Join& join, const Run& run) {
    join.runs = 1;
    join.digits = join.runLength = run.length();
    join.from = run.start;
    join.to = run.end;
    join.bounded = run.boundedBefore;
    join.dashes = false;
  };
  const auto extend = [](Join& join, const Run& run, Gap gap) {
    join.dashes = gap == Gap::Dash;
    ++join.runs;
    join.digits += run.length();
    join.to = run.end;
  };
  const std::size_t size = text.size();
  std::size_t previousEnd = 0;  // of the run before
  for (std::size_t at = 0; at < size;) {
    if (!isHex(text[at])) {
      ++at;
      continue;
    }
    Run run;
    run.start = at;
    run.end = at + 1;
    while (run.end < size && isHex(text[run.end])) ++run.end;
    run.boundedBefore = at == 0 || !isLetterOrDigit(text[at - 1]);
    run.boundedAfter = run.end == size || !isLetterOrDigit(text[run.end]);
    at = run.end;
    // A run that a letter or digit touches is part of a word: it neither reads as a digest nor
    // joins others, and the joins before it end there.
    if (!run.boundedBefore || !run.boundedAfter) {
      close(groups);
      close(lines);
      continue;
    }
    // The run is the longest one, so a 32-digit run inside a longer one is no digest.
    if (isDigestLength(run.length())) found(run.start, run.end, run.length());
    const Gap gap = groups.runs + lines.runs == 0
                        ? Gap::Other
                        : gapOf(text.substr(previousEnd, run.start - previousEnd));
    previousEnd = run.end;
    const bool groupable = mayGroup(text, run);
    if (groupable && joinsGroups(groups, run, gap)) {
      extend(groups, run, gap);
    } else {
      close(groups);
      if (groupable) open(groups, run);
    }
    if (lines.runs > 0 && (gap == Gap::LineBreak || gap == Gap::IndentedBreak)) {
      extend(lines, run, gap);
    } else {
      close(lines);
      open(lines, run);
    }
  }
  close(groups);
  close(lines);
}

}  // namespace

DigestSet readClipboardDigests(std::u16string_view text, DigestLimits limits) {
  if (text.size() > limits.maxTextUnits) return DigestSet();
  DigestSet::Builder digests;
  std::size_t found = 0;
  bool over = false;
  char16_t digits[DigestSet::kMostDigits];
  forEachDigest(text, [&](std::size_t from, std::size_t to, std::size_t count) {
    if (over || ++found > limits.maxDigests) {
      over = true;
      return;
    }
    std::size_t at = 0;
    for (std::size_t i = from; i < to; ++i) {
      if (isHex(text[i])) digits[at++] = text[i];
    }
    digests.add({digits, count});
  });
  if (over) return DigestSet();
  return std::move(digests).done();
}

std::string digestPaneText(std::size_t digestCount, std::size_t matchingRows) {
  if (digestCount == 0) return {};
  if (matchingRows == 0) return kDigestsMatchNone;
  return kDigestsMatchBefore + std::to_string(matchingRows) + kDigestsMatchAfter;
}

}  // namespace vorlix
