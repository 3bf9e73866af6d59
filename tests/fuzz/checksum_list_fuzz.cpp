// libFuzzer target: readChecksumFile and readChecksumList on any bytes, in any layout they read,
// and the entries of each kind through writeChecksumFile and back. Input: one byte that picks the
// list's path, then the list's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/checksum_format.h"
#include "base/unicode.h"
#include "base/vocabulary.h"
#include "base/windows_path.h"
#include "check.h"
#include "engine/checksum_list.h"
#include "export/checksum_file.h"

namespace {

using namespace vorlix;
using vorlix::fuzz::check;

// The list's full path and its folder, as the save dialog would have it.
struct Place {
  std::u16string_view list, folder;
};
constexpr Place kPlaces[] = {
    {u"C:\\dl\\SHA256SUMS", u"C:\\dl"},
    {u"C:\\dl\\x.iso.sha256", u"C:\\dl"},
    {u"\\\\server\\share\\x\\MD5SUMS", u"\\\\server\\share\\x"},
    {u"\\\\?\\C:\\long\\x.iso.md5", u"\\\\?\\C:\\long"},
    {u"C:\\a.sha1", u"C:\\"},
    {u"\\\\?\\UNC\\srv\\pub\\SHA1SUMS.txt", u"\\\\?\\UNC\\srv\\pub"},
    {u"C:\\dl\\b2sums.txt", u"C:\\dl"},
    {u"C:\\dl\\SHASUMS256.txt.asc", u"C:\\dl"},
    {u"D:\\x\\dl\\iso\\stage3.tar.xz.DIGESTS", u"D:\\x\\dl\\iso"},
    {u"C:\\dl\\checksum.c", u"C:\\dl"},
    {u"C:\\dl\\notes.txt", u"C:\\dl"},
    {u"C:\\dl\\x.zip.sha512.txt", u"C:\\dl"},
};

// ASCII as it is, 0xFF as an unpaired surrogate (which no name may keep), other bytes as CJK.
class FuzzAnsi : public AnsiDecoder {
 public:
  std::u16string decode(std::string_view bytes) const override {
    std::u16string text;
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      text += static_cast<char16_t>(byte < 0x80 ? byte : byte == 0xFF ? 0xD800 : 0x4E00 + byte);
    }
    return text;
  }
};

bool isLowerHex(const std::string& digest) {
  return std::all_of(digest.begin(), digest.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The plain form of a path, ASCII case folded: a file named outside the folder is written without
// "\\?\", one inside it in the case of the folder.
std::u16string samePlace(std::u16string_view path) {
  const PathPieces pieces = splitWindowsPath(path);
  std::u16string plain =
      joinWindowsPath(plainRoot(pieces.root), pieces.names, pieces.endsInSeparator);
  for (char16_t& c : plain) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
  }
  return plain;
}

using Files = std::vector<std::pair<std::u16string, std::string>>;

// Where the program looks for a file that the list at listPath names; none for a line it refuses.
std::optional<std::u16string> placeOf(std::u16string_view listPath, const ChecksumEntry& entry) {
  return resolvePath(entry.name, folderOf(listPath), PathOrigin::ChecksumList);
}

// A "\\?\" path is taken as it is: with a '/' or a "." or ".." name it names no file the system
// opens, so it never becomes a row with digests.
bool namesAFile(std::u16string_view path) {
  if (path.substr(0, 4) != u"\\\\?\\") return true;
  if (path.find(u'/') != std::u16string_view::npos) return false;
  std::vector<std::u16string_view> names = splitWindowsPath(path).names;
  const std::size_t before = names.size();
  resolveDotNames(names);
  return names.size() == before;
}

// The files of entries that all name one.
Files filesOf(const std::vector<ChecksumEntry>& entries, std::u16string_view listPath) {
  Files files;
  for (const ChecksumEntry& entry : entries) {
    const std::optional<std::u16string> path = placeOf(listPath, entry);
    check(path.has_value());
    files.emplace_back(samePlace(*path), entry.digest);
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Place& place = kPlaces[data[0] % std::size(kPlaces)];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::u16string_view fileName = place.list.substr(place.list.find_last_of(u'\\') + 1);
  const FuzzAnsi ansi;
  const std::optional<ChecksumList> file = readChecksumFile(bytes, fileName, ansi);
  const std::optional<ChecksumList> list = readChecksumList(bytes, fileName, ansi);
  check(list.has_value() == (file && !file->entries.empty()));
  if (!file) return 0;
  check(listNameOf(fileName) != ListName::None);
  check(!file->entries.empty() || listNameOf(fileName) == ListName::OnlyList);
  check(!list || list->entries == file->entries);
  check(file->malformed == file->malformedLines.size());
  for (size_t i = 0; i < file->malformedLines.size(); ++i) {
    check(file->malformedLines[i] >= 1 && file->malformedLines[i] <= bytes.size() + 1);
    check(i == 0 || file->malformedLines[i - 1] < file->malformedLines[i]);
  }
  for (const ChecksumEntry& entry : file->entries) {
    check(entry.digest.size() == hexDigitsOf(entry.kind) && isLowerHex(entry.digest));
    check(!entry.name.empty() && isWholeUtf16(entry.name));
    check(entry.name.find(u'\0') == std::u16string::npos);
  }

  for (int k = 0; k < kDigestKindCount; ++k) {
    const auto kind = static_cast<DigestKind>(k);
    std::vector<ChecksumEntry> ofKind;
    std::vector<ChecksumRow> rows;
    for (const ChecksumEntry& entry : file->entries) {
      const std::optional<std::u16string> path = placeOf(place.list, entry);
      // A refused line gets no row. A placed file is never a stream: its only ':' is a drive's.
      if (entry.kind != kind || !path || !namesAFile(*path)) continue;
      const std::size_t verbatim = path->rfind(u"\\\\?\\", 0) == 0 ? 4 : 0;
      check(path->find(u':', verbatim + 2) == std::u16string::npos);
      // Nor on another machine or a device: on a drive, or on the list's own share.
      const std::u16string root = plainRoot(splitWindowsPath(*path).root);
      check((root.size() == 2 && root[1] == u':') ||
            equalIgnoringAsciiCase(root, plainRoot(splitWindowsPath(place.folder).root)));
      ofKind.push_back(entry);
      rows.push_back({*path, entry.digest});
    }
    if (rows.empty()) continue;
    const ChecksumFileText written = writeChecksumFile(rows, kind, place.folder);
    check(written.unwritablePaths == 0 && written.unusableDigests == 0);
    check(isValidUtf8(written.bytes));
    // Saved where the save dialog proposes it: in the folder, named for its kind.
    const std::u16string savedName = u"list" + std::u16string(checksumFileExtension(kind));
    const std::u16string saved =
        std::u16string(place.folder) + (place.folder.back() == u'\\' ? u"" : u"\\") + savedName;
    const std::optional<ChecksumList> back = readChecksumList(written.bytes, savedName, ansi);
    check(back && back->malformed == 0 && back->entries.size() == rows.size());
    for (const ChecksumEntry& entry : back->entries) check(entry.kind == kind);
    check(filesOf(back->entries, saved) == filesOf(ofKind, place.list));

    // What was read back is written as it was.
    std::vector<ChecksumRow> again;
    for (const ChecksumEntry& entry : back->entries) {
      again.push_back({*placeOf(saved, entry), entry.digest});
    }
    check(writeChecksumFile(again, kind, place.folder).bytes == written.bytes);
  }
  return 0;
}
