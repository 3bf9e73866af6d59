// libFuzzer target: splitText, fileNameOf and directoryOf against a plain reference, under both
// lead-byte rules. Input: one byte whose value mod 4 is the separator's length, the separator,
// then the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/text.h"

namespace {

using vorlix::IsLeadByte;

void check(bool condition) {
  if (!condition) std::abort();
}

// The text cut into pieces from the front: at each place the separator if it starts there, else
// a lead byte with the byte after it, else one byte.
struct Piece {
  std::string bytes;
  bool separator;
};

std::vector<Piece> pieces(const std::string& text, const std::string& separator,
                          IsLeadByte isLead) {
  std::vector<Piece> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 1;
    bool isSeparator = false;
    if (!separator.empty() && text.substr(at, separator.size()) == separator) {
      length = separator.size();
      isSeparator = true;
    } else if (isLead(static_cast<unsigned char>(text[at])) && at + 1 < text.size()) {
      length = 2;
    }
    out.push_back({text.substr(at, length), isSeparator});
    at += length;
  }
  return out;
}

// Members between separator pieces; the empty one after a trailing separator is dropped.
std::vector<std::string> referenceSplit(const std::string& text, const std::string& separator,
                                        IsLeadByte isLead) {
  if (text.empty()) return {};
  std::vector<std::string> members(1);
  for (const Piece& piece : pieces(text, separator, isLead)) {
    if (piece.separator) {
      members.emplace_back();
    } else {
      members.back() += piece.bytes;
    }
  }
  if (members.size() > 1 && members.back().empty()) members.pop_back();
  return members;
}

std::string referenceFileName(const std::string& path, IsLeadByte isLead) {
  const std::vector<std::string> members = referenceSplit(path, "\\", isLead);
  return members.empty() ? std::string() : members.back();
}

std::string referenceDirectory(const std::string& path, IsLeadByte isLead) {
  std::string before, all;
  bool found = false;
  for (const Piece& piece : pieces(path, "\\", isLead)) {
    if (piece.separator) {
      before = all;
      found = true;
    }
    all += piece.bytes;
  }
  return found ? before : path;
}

void checkRule(const std::string& text, const std::string& separator, IsLeadByte isLead) {
  const std::vector<std::string> members = vorlix::splitText(text, separator, isLead);
  check(members == referenceSplit(text, separator, isLead));
  // The members and separators give the text back, but for a dropped trailing separator.
  if (!separator.empty() && !text.empty()) {
    std::string joined;
    for (std::size_t i = 0; i < members.size(); ++i) joined += (i ? separator : "") + members[i];
    check(joined == text || joined + separator == text);
  }
  check(vorlix::fileNameOf(text, isLead) == referenceFileName(text, isLead));
  check(vorlix::directoryOf(text, isLead) == referenceDirectory(text, isLead));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t separatorLength = std::min<std::size_t>(data[0] % 4, size - 1);
  const std::string separator(reinterpret_cast<const char*>(data) + 1, separatorLength);
  const std::string text(reinterpret_cast<const char*>(data) + 1 + separatorLength,
                         size - 1 - separatorLength);
  checkRule(text, separator, vorlix::gbkLeadByte);
  checkRule(text, separator, vorlix::singleByteLeadByte);
  return 0;
}
