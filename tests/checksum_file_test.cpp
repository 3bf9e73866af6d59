#include "export/checksum_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/unicode.h"
#include "base/windows_path.h"
#include "engine/checksum_list.h"
#include "support/ansi.h"

namespace vorlix {
namespace {

using Rows = std::vector<ChecksumRow>;

const std::string kMd5 = "d41d8cd98f00b204e9800998ecf8427e";
const std::string kMd5Upper = "D41D8CD98F00B204E9800998ECF8427E";

std::string narrow(std::u16string_view text) {
  const std::optional<std::string> utf8 = utf16ToUtf8(text);
  return utf8 ? *utf8 : "<not whole UTF-16>";
}

TEST(ChecksumFile, LinesRelativeToTheFolderSortedByUtf8Bytes) {
  const Rows rows = {
      {u"c:\\downloads\\b.iso", kMd5Upper},  // the folder's case does not matter
      {u"C:\\Downloads\\Sub Dir\\a.iso", kMd5},
      {u"C:\\Downloads\\a.iso", kMd5},
      {u"C:\\Downloads2\\x.iso", kMd5},  // beside the folder, not in it
      {u"D:\\x.iso", kMd5},
      {u"\\\\srv\\pub\\y.iso", kMd5},
      {u"\\\\?\\C:\\Downloads\\long.iso", kMd5},
      {u"C:\\Downloads\\\U00010000.txt", kMd5},  // after U+FF61 in UTF-8, before it in UTF-16
      {u"C:\\Downloads\\\uFF61.txt", kMd5},
      {u"C:\\Downloads\\B.txt", kMd5},
  };
  const ChecksumFileText file = writeChecksumFile(rows, DigestKind::Md5, u"C:\\Downloads");
  EXPECT_EQ(file.bytes, kMd5 + "  ../Downloads2/x.iso\n" +  //
                            kMd5 + "  //srv/pub/y.iso\n" +  //
                            kMd5 + "  B.txt\n" +            //
                            kMd5 + "  D:/x.iso\n" +         //
                            kMd5 + "  Sub Dir/a.iso\n" +    //
                            kMd5 + "  a.iso\n" +            //
                            kMd5 + "  b.iso\n" +            //
                            kMd5 + "  long.iso\n" +         //
                            kMd5 + u8"  \uFF61.txt\n" +     //
                            kMd5 + u8"  \U00010000.txt\n");
  EXPECT_EQ(file.unwritablePaths, 0u);
  EXPECT_EQ(file.unusableDigests, 0u);
}

// A file on the chosen folder's drive or share is named relative to it, "../" climbing out of
// it; one on another drive or share by its full path.
TEST(ChecksumFile, FolderForms) {
  struct Case {
    std::u16string folder, path;
    std::string name;
  };
  const Case cases[] = {
      {u"C:\\", u"C:\\dl\\a.iso", "dl/a.iso"},
      {u"C:\\dl\\", u"C:\\dl\\a.iso", "a.iso"},
      {u"C:/dl", u"C:\\dl\\a.iso", "a.iso"},
      {u"\\\\?\\C:\\dl", u"C:\\dl\\a.iso", "a.iso"},
      {u"\\\\srv\\pub", u"\\\\?\\UNC\\srv\\pub\\a.iso", "a.iso"},
      // Beside the folder, above it, and beside a folder above it.
      {u"C:\\dl\\iso", u"C:\\dl\\src\\a.tar", "../src/a.tar"},
      {u"C:\\dl\\iso", u"C:\\a.iso", "../../a.iso"},
      {u"C:\\Users\\me\\dl\\iso", u"c:\\users\\ME\\Music\\a.mp3", "../../Music/a.mp3"},
      {u"C:\\dl\\.\\iso\\..\\iso", u"C:\\dl\\a.iso", "../a.iso"},
      {u"\\\\?\\UNC\\srv\\pub\\x", u"\\\\srv\\pub\\a.iso", "../a.iso"},
      {u"\\\\?\\C:\\dl\\iso", u"\\\\?\\C:\\dl\\src\\a", "../src/a"},
      {u"C:\\dl", u"C:\\dl", "../dl"},  // the folder itself is not in it
      {u"C:\\dl\\iso", u"C:\\dl\\iso2\\", "../iso2/"},
      // Another drive or share.
      {u"C:\\dl", u"D:\\dl\\a.iso", "D:/dl/a.iso"},
      {u"C:\\dl", u"\\\\srv\\pub\\a.iso", "//srv/pub/a.iso"},
      {u"\\\\srv\\pub\\x", u"\\\\srv\\other\\a.iso", "//srv/other/a.iso"},
      {u"\\\\srv\\pub\\x", u"\\\\?\\Volume{1}\\a.iso", "//?/Volume{1}/a.iso"},
      {u"C:\\dl", u"C:\\", "C:/"},
      {u"", u"C:\\dl\\a.iso", "C:/dl/a.iso"},
      {u"dl", u"C:\\dl\\a.iso", "C:/dl/a.iso"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(writeChecksumFile({{c.path, kMd5}}, DigestKind::Md5, c.folder).bytes,
              kMd5 + "  " + c.name + "\n")
        << narrow(c.folder) << " " << narrow(c.path);
  }
}

TEST(ChecksumFile, NamesTheReaderWouldTakeOtherwise) {
  struct Case {
    std::u16string path;
    std::string line;
  };
  const Case cases[] = {
      {u"C:\\dl\\a\nb", "\\" + kMd5 + "  a\\nb\n"},
      {u"C:\\dl\\a\r", "\\" + kMd5 + "  a\\r\n"},
      {u"D:\\x\nd\\a", "\\" + kMd5 + "  D:/x\\nd/a\n"},
      {u"C:\\dl\\   ", kMd5 + "  ./   \n"},     // not a bare digest's blanks
      {u"C:\\dl\\C:\\a", kMd5 + "  ./C:/a\n"},  // not the full path C:\a
      {u"C:\\dl\\ *a", kMd5 + "   *a\n"},
      {u"C:\\dl\\*a", kMd5 + "  *a\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(writeChecksumFile({{c.path, kMd5}}, DigestKind::Md5, u"C:\\dl").bytes, c.line)
        << narrow(c.path);
  }
}

TEST(ChecksumFile, LeavesOutRowsItCannotWrite) {
  const Rows rows = {
      {u"C:\\dl\\a" + std::u16string(1, u'\xD800') + u".iso", kMd5},
      {u"a.iso", kMd5},
      {u"\\dl\\a.iso", kMd5},
      {std::u16string(u"C:\\dl\\a\0b", 9), kMd5},
      {u"C:\\dl\\good.iso", kMd5},
      {u"C:\\dl\\short.iso", kMd5.substr(1)},
      {u"C:\\dl\\sha1.iso", kMd5 + "00000000"},
      {u"C:\\dl\\not-hex.iso", "g" + kMd5.substr(1)},
      {u"C:\\dl\\none.iso", ""},
  };
  const ChecksumFileText file = writeChecksumFile(rows, DigestKind::Md5, u"C:\\dl");
  EXPECT_EQ(file.bytes, kMd5 + "  good.iso\n");
  EXPECT_EQ(file.unwritablePaths, 4u);
  EXPECT_EQ(file.unusableDigests, 4u);
  EXPECT_EQ(writeChecksumFile({}, DigestKind::Sha256, u"C:\\").bytes, "");
}

using NoAnsiHere = test::NoAnsi;

std::u16string repeated(std::u16string_view text, int times) {
  std::u16string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A digest of the kind's length, different for each row, in upper case for every other row.
std::string digestOf(DigestKind kind, std::size_t row) {
  std::string digest;
  while (digest.size() < hexDigitsOf(kind)) {
    digest += (row % 2 ? "0123456789ABCDEF" : "0123456789abcdef")[(row + digest.size()) % 16];
  }
  return digest;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'F' ? c + 0x20 : c);
  return text;
}

// The path in its plain form, without "\\?\", as the writer names a file outside its folder.
std::u16string plainPath(std::u16string_view path) {
  const PathPieces pieces = splitWindowsPath(path);
  return joinWindowsPath(plainRoot(pieces.root), pieces.names, pieces.endsInSeparator);
}

TEST(ChecksumRoundTrip, WhatTheWriterWritesReadsBackToTheSameFiles) {
  const std::u16string longFolder =
      u"C:\\" + std::u16string(200, u'f') + u"\\" + std::u16string(100, u'\u4E2D');
  struct Case {
    const char* what;
    std::u16string folder;
    std::vector<std::u16string> paths;
    // Written, but a list names no file on another machine or share, nor a stream: the reader
    // refuses these lines.
    std::vector<std::u16string> refused = {};
  };
  // The paths are in the folder's case: that the folder's case does not matter is shown above.
  const Case cases[] = {
      {"names outside the code page",
       u"C:\\dl",
       {u"C:\\dl\\한국어.iso", u"C:\\dl\\ไทย\\\U0001F600.txt", u"C:\\dl\\café\\naïve.bin",
        u"C:\\dl\\下载.zip"}},
      {"long paths",
       longFolder,
       {longFolder + u"\\" + std::u16string(250, u'n') + u".bin",
        longFolder + u"\\" + repeated(u"\U0001F600", 120), u"D:\\" + std::u16string(400, u'x')}},
      {"spaces",
       u"C:\\My Files",
       {u"C:\\My Files\\a b.iso", u"C:\\My Files\\ lead.iso", u"C:\\My Files\\trail.iso ",
        u"C:\\My Files\\   ", u"C:\\My Files\\sub dir \\ x "}},
      {"leading characters the line's forms use",
       u"C:\\dl",
       {u"C:\\dl\\*star", u"C:\\dl\\ *star", u"C:\\dl\\**", u"C:\\dl\\#hash", u"C:\\dl\\;semi",
        u"C:\\dl\\\\\\double", u"C:\\dl\\MD5 (a) = b", u"C:\\dl\\-", u"C:\\dl\\.hidden"}},
      {"paths not under the folder",
       u"C:\\dl",
       {u"C:\\dl2\\a.iso", u"C:\\a.iso", u"C:\\dl", u"D:\\x\\a.iso", u"\\\\?\\E:\\a.iso"},
       {u"\\\\srv\\pub\\a.iso", u"\\\\?\\UNC\\srv\\pub\\b.iso", u"\\\\?\\Volume{1}\\c.iso"}},
      {"a folder that is a root or a share",
       u"\\\\srv\\pub",
       {u"\\\\srv\\pub\\a.iso", u"\\\\srv\\pub\\x\\b.iso", u"\\\\?\\UNC\\srv\\pub\\d.iso"},
       {u"\\\\srv\\other\\c.iso"}},
      {"a long-path folder", u"\\\\?\\C:\\dl", {u"C:\\dl\\a.iso", u"\\\\?\\C:\\dl\\b.iso"}},
      {"names no Windows file has, which the file still carries",
       u"C:\\dl",
       {u"C:\\dl\\a\nb", u"C:\\dl\\a\r", u"C:\\dl\\x\\", u"C:\\dl\\a\tb"},
       {u"C:\\dl\\C:\\x"}},
  };
  for (const Case& c : cases) {
    for (const DigestKind kind : {DigestKind::Md5, DigestKind::Sha1, DigestKind::Sha256}) {
      Rows rows;
      for (const std::u16string& path : c.paths)
        rows.push_back({path, digestOf(kind, rows.size())});
      for (const std::u16string& path : c.refused)
        rows.push_back({path, digestOf(kind, rows.size())});
      const ChecksumFileText file = writeChecksumFile(rows, kind, c.folder);
      ASSERT_EQ(file.unwritablePaths + file.unusableDigests, 0u) << c.what;
      ASSERT_TRUE(isValidUtf8(file.bytes)) << c.what;

      const std::u16string listPath =
          c.folder + u"\\list" + std::u16string(checksumFileExtension(kind));
      const std::optional<ChecksumList> list = readChecksumList(file.bytes, listPath, NoAnsiHere());
      ASSERT_TRUE(list) << c.what;
      EXPECT_EQ(list->malformed, 0u) << c.what << "\n" << file.bytes;
      std::vector<std::pair<std::u16string, std::string>> written, read;
      for (std::size_t r = 0; r < c.paths.size(); ++r)
        written.emplace_back(plainPath(rows[r].path), lower(rows[r].digest));
      std::size_t refused = 0;
      for (const ChecksumEntry& entry : list->entries) {
        EXPECT_EQ(entry.kind, kind) << c.what;
        const std::optional<std::u16string> path =
            resolvePath(entry.name, c.folder, PathOrigin::ChecksumList);
        if (path) {
          read.emplace_back(plainPath(*path), entry.digest);
        } else {
          ++refused;
        }
      }
      EXPECT_EQ(refused, c.refused.size()) << c.what << "\n" << file.bytes;
      std::sort(written.begin(), written.end());
      std::sort(read.begin(), read.end());
      EXPECT_EQ(read, written) << c.what << "\n" << file.bytes;
    }
  }
}

TEST(ChecksumCommonFolder, Table) {
  struct Case {
    std::vector<std::u16string> paths;
    std::optional<std::u16string> folder;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{u"C:\\dl\\a.iso"}, u"C:\\dl"},
      {{u"C:\\dl\\x\\a", u"c:\\DL\\y\\b", u"C:\\dl\\x\\c"}, u"C:\\dl"},
      {{u"C:\\dl\\a", u"C:\\dl2\\b"}, u"C:\\"},  // by names, not by characters
      {{u"C:\\a.iso"}, u"C:\\"},
      {{u"C:\\a", u"D:\\b"}, std::nullopt},
      {{u"\\\\srv\\pub\\x\\a", u"\\\\srv\\pub\\y\\b"}, u"\\\\srv\\pub\\"},
      {{u"\\\\srv\\pub\\a", u"\\\\srv\\other\\b"}, std::nullopt},
      {{u"\\\\?\\C:\\dl\\a", u"C:\\dl\\b"}, u"C:\\dl"},
      {{u"\\\\?\\UNC\\srv\\pub\\x\\a", u"\\\\srv\\pub\\x\\b"}, u"\\\\srv\\pub\\x"},
      {{u"a.iso", u"C:\\dl\\b"}, u"C:\\dl"},  // a row the writer leaves out
      {{u"a.iso"}, std::nullopt},
  };
  for (const Case& c : cases) {
    Rows rows;
    for (const std::u16string& path : c.paths) rows.push_back({path, kMd5});
    EXPECT_EQ(commonFolder(rows), c.folder) << (c.paths.empty() ? "" : narrow(c.paths[0]));
  }
}

TEST(ChecksumDefaultName, Table) {
  struct Case {
    std::u16string folder;
    DigestKind kind;
    std::u16string name;
  };
  const Case cases[] = {
      {u"C:\\dl\\iso", DigestKind::Sha256, u"iso.sha256"},
      {u"C:\\dl\\iso\\", DigestKind::Md5, u"iso.md5"},
      {u"C:\\dl\\下载", DigestKind::Sha1, u"下载.sha1"},
      {u"C:\\", DigestKind::Sha256, u"C.sha256"},
      {u"\\\\?\\d:\\", DigestKind::Md5, u"d.md5"},
      {u"\\\\srv\\pub\\", DigestKind::Sha256, u"pub.sha256"},
      {u"\\\\?\\UNC\\srv\\pub", DigestKind::Sha256, u"pub.sha256"},
      {u"", DigestKind::Sha256, u"checksums.sha256"},
      {u"\\\\?\\", DigestKind::Sha1, u"checksums.sha1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(defaultChecksumFileName(c.folder, c.kind), c.name) << narrow(c.folder);
    EXPECT_TRUE(isChecksumFileName(c.name)) << narrow(c.name);
  }
}

}  // namespace
}  // namespace vorlix
