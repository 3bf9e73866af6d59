#include "app/result_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/check_summary.h"
#include "export/row_record.h"
#include "support/digests.h"
#include "support/export_texts.h"
#include "support/gbk.h"
#include "support/table_rows.h"

namespace vorlix {
namespace {

using test::gbk;

Digest digestOf(DigestKind kind, const std::string& hex) { return *digestOfHex(kind, hex); }

// The digests the worker gives for these bytes, each shown kind.
std::vector<Digest> digestsOf(const std::string& bytes) {
  return {digestOf(DigestKind::Md5, test::md5Text(bytes)),
          digestOf(DigestKind::Sha1, test::sha1Text(bytes)),
          digestOf(DigestKind::Sha256, test::sha256Text(bytes)),
          digestOf(DigestKind::Sha512, test::sha512Text(bytes))};
}

FileListed listedAt(const std::string& path, std::int64_t size = 3) {
  FileListed file;
  file.text = path;
  file.path = FilePath(path);
  file.size = size;
  file.modified = {2012, 3, 5, 9, 7, 3};
  return file;
}

FileListed missingAt(const std::string& path) {
  FileListed file = listedAt(path);
  file.found = false;
  return file;
}

FileRead readOf(std::size_t file, std::vector<Digest> digests, std::vector<Digest> listed = {}) {
  FileRead read;
  read.file = file;
  read.digests = std::move(digests);
  read.listed = std::move(listed);
  return read;
}

FileRead listedOf(std::size_t file, std::vector<Digest> listed) {
  return readOf(file, {}, std::move(listed));
}

FileRead unreadOf(std::size_t file, Unread why, std::vector<Digest> listed = {}) {
  FileRead read = listedOf(file, std::move(listed));
  read.unread = why;
  return read;
}

DigestSet clipboardOf(const std::u16string& text) { return readClipboardDigests(text); }

FileRead noEntriesOf(FileRead read) {
  read.noEntries = true;
  return read;
}

std::vector<std::string> cellsOf(const ResultRows& rows, int row) {
  std::vector<std::string> cells;
  for (int c = 0; c < kResultColumnCount; ++c)
    cells.push_back(rows.cellText(row, static_cast<ResultColumn>(c)));
  return cells;
}

// The rows as the exports read them, with a selection of their own.
class RowsTable : public ResultTable {
 public:
  RowsTable(const ResultRows& rows, int selected) : rows_(rows), selected_(selected) {}
  int rowCount() const override { return rows_.rowCount(); }
  std::string cellText(int row, ResultColumn column) const override {
    return rows_.cellText(row, column);
  }
  std::u16string exactCellText(int row, ResultColumn column) const override {
    return rows_.exactCellText(row, column);
  }
  bool isComplete(int row) const override { return rows_.isRead(row); }
  int selectedRow() const override { return selected_; }

 private:
  const ResultRows& rows_;
  int selected_;
};

const std::string kMd5Abc = "900150983CD24FB0D6963F7D28E17F72";
const std::string kSha1Abc = "A9993E364706816ABA3E25717850C26C9CD0D89D";
const std::string kSha256Abc = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
const std::string kSha512Abc =
    "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3FEEB"
    "BD454D4423643CE80E2A9AC94FA54CA49F";

// A row's cells through the reports of its file, in the orders the worker sends them.
TEST(ResultRows, CellsThroughEachKindOfReport) {
  struct Case {
    const char* what;
    std::vector<BatchReport> reports;
    std::vector<std::string> cells;
  };
  const std::string inWork = gbk(u8"获取中...");
  const std::string path = "C:\\d\\a.txt";
  std::vector<Digest> noSha1 = digestsOf("abc");
  noSha1.erase(noSha1.begin() + 1);
  FileListed noEntry = listedAt(path, -1);
  noEntry.modified = {100, 1, 1, 0, 0, 0};
  const Case cases[] = {
      {"listed: in work",
       {listedAt(path)},
       {"a.txt", inWork, "", "3", "2012-3-5 9:7:3", path, "", ""}},
      {"read",
       {listedAt(path), readOf(0, digestsOf("abc"))},
       {"a.txt", kMd5Abc, kSha1Abc, "3", "2012-3-5 9:7:3", path, kSha256Abc, kSha512Abc}},
      {"a digest that could not be had",
       {listedAt(path), readOf(0, noSha1)},
       {"a.txt", kMd5Abc, "", "3", "2012-3-5 9:7:3", path, kSha256Abc, kSha512Abc}},
      {"an entry that could not be read",
       {noEntry},
       {"a.txt", inWork, "", "-1", "100-1-1 0:0:0", path, "", ""}},
      {"a listed file not there",
       {missingAt(path), unreadOf(0, Unread::Missing)},
       {"a.txt", gbk(u8"找不到文件"), "", "", "", path, "", ""}},
      {"a listed file that does not open",
       {listedAt(path), unreadOf(0, Unread::OpenFailed)},
       {"a.txt", gbk(u8"打开失败"), "", "3", "2012-3-5 9:7:3", path, "", ""}},
      {"a listed file not read whole",
       {listedAt(path), unreadOf(0, Unread::ReadFailed)},
       {"a.txt", gbk(u8"读取失败"), "", "3", "2012-3-5 9:7:3", path, "", ""}},
      {"a batch that ends at the file leaves it in work",
       {listedAt(path), Failure{"x"}, Ended{}},
       {"a.txt", inWork, "", "3", "2012-3-5 9:7:3", path, "", ""}},
      {"a number the batch never listed changes nothing",
       {listedAt(path), readOf(1, digestsOf("abc"))},
       {"a.txt", inWork, "", "3", "2012-3-5 9:7:3", path, "", ""}},
      {"a size past 4 GiB",
       {listedAt(path, 5368709120)},
       {"a.txt", inWork, "", "5368709120", "2012-3-5 9:7:3", path, "", ""}},
  };
  for (const Case& c : cases) {
    ResultRows rows(gbkLeadByte);
    ResultRows::Batch batch;
    for (const BatchReport& report : c.reports) rows.apply(batch, report);
    ASSERT_EQ(rows.rowCount(), 1) << c.what;
    EXPECT_EQ(cellsOf(rows, 0), c.cells) << c.what;
  }
}

// Batches that run at once each name their files by their own numbers; rows stay in the order
// they were listed.
TEST(ResultRows, EachBatchNamesItsOwnRows) {
  ResultRows rows(gbkLeadByte);
  ResultRows::Batch a, b;
  EXPECT_EQ(rows.apply(a, listedAt("C:\\a0")).first, 0);
  EXPECT_EQ(rows.apply(b, listedAt("C:\\b0")).first, 1);
  EXPECT_EQ(rows.apply(a, listedAt("C:\\a1")).first, 2);
  const ChangedRows changed = rows.apply(b, readOf(0, digestsOf("abc")));
  EXPECT_EQ(changed.first, 1);
  EXPECT_EQ(changed.last, 1);
  rows.apply(a, readOf(1, digestsOf("")));
  EXPECT_EQ(rows.cellText(1, ResultColumn::Md5), kMd5Abc);
  EXPECT_EQ(rows.cellText(2, ResultColumn::Md5), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(rows.cellText(0, ResultColumn::Md5), gbk(u8"获取中..."));
  EXPECT_TRUE(rows.apply(a, Progress{}).empty());
  EXPECT_EQ(rows.cellText(3, ResultColumn::Name), "") << "outside the table";
  EXPECT_EQ(rows.cellText(-1, ResultColumn::Name), "");
}

// The name is the text's last component in its code page; the exact texts are the path's.
TEST(ResultRows, NamesAndExactTexts) {
  ResultRows rows(gbkLeadByte);
  ResultRows::Batch batch;
  FileListed trail = listedAt("C:\\d\\a\x95\\");  // a character whose trail byte is '\'
  FileListed wide = listedAt("C:\\d\\?.txt");
  wide.path = pathOf(u"C:\\d\\\U0001F600.txt");
  FileListed own = listedAt("kept as given");
  rows.apply(batch, trail);
  rows.apply(batch, wide);
  rows.apply(batch, own);
  EXPECT_EQ(rows.cellText(0, ResultColumn::Name), "a\x95\\");
  EXPECT_EQ(rows.nameView(0), "a\x95\\");
  EXPECT_EQ(rows.cellText(1, ResultColumn::Name), "?.txt");
  EXPECT_EQ(rows.cellText(1, ResultColumn::Path), "C:\\d\\?.txt");
  EXPECT_EQ(rows.exactCellText(1, ResultColumn::Path), u"C:\\d\\\U0001F600.txt");
  EXPECT_EQ(rows.exactCellText(1, ResultColumn::Name), u"\U0001F600.txt");
  EXPECT_EQ(rows.exactCellText(1, ResultColumn::Md5), u"\u83b7\u53d6\u4e2d...");
  EXPECT_EQ(rows.exactCellText(1, ResultColumn::Size), u"3");
  EXPECT_EQ(rows.cellText(2, ResultColumn::Path), "kept as given");
  EXPECT_EQ(rows.exactCellText(2, ResultColumn::Path), u"kept as given");
  ResultRows latin(singleByteLeadByte);
  latin.apply(batch, trail);
  EXPECT_EQ(latin.cellText(0, ResultColumn::Name), "a\x95");  // in a single-byte page, '\' ends it
}

struct Step {
  BatchReport report;
  Verdict verdict;
};

// What the lists make of a row, whichever comes first: its digests or a list's.
TEST(ResultRows, Verdicts) {
  const std::vector<Digest> abc = digestsOf("abc");
  const Digest md5 = abc[0], sha256 = abc[2];
  const Digest otherMd5 = digestOf(DigestKind::Md5, std::string(32, 'f'));
  const Digest otherSha256 = digestOf(DigestKind::Sha256, std::string(64, '0'));
  std::vector<Digest> withBlake2b = abc;
  const Digest blake2b = digestOf(DigestKind::Blake2b, std::string(128, 'a'));
  const Digest otherBlake2b = digestOf(DigestKind::Blake2b, std::string(128, 'b'));
  withBlake2b.push_back(blake2b);
  struct Case {
    const char* what;
    std::vector<Step> steps;  // after the row is listed
  };
  const Case cases[] = {
      {"no list names it", {{readOf(0, abc), Verdict::None}}},
      {"the list's digest comes with its own", {{readOf(0, abc, {sha256}), Verdict::Matches}}},
      {"it differs", {{readOf(0, abc, {otherSha256}), Verdict::Differs}}},
      {"a later list", {{readOf(0, abc), Verdict::None}, {listedOf(0, {md5}), Verdict::Matches}}},
      {"two lists, the second differs",
       {{readOf(0, abc, {md5}), Verdict::Matches},
        {listedOf(0, {otherSha256}), Verdict::Differs},
        {listedOf(0, {sha256}), Verdict::Differs}}},
      {"a list's digest before its own",
       {{listedOf(0, {md5}), Verdict::None}, {readOf(0, abc), Verdict::Matches}}},
      {"a list's digest before its own, which it is not",
       {{listedOf(0, {otherMd5}), Verdict::None}, {readOf(0, abc), Verdict::Differs}}},
      {"two digests of one kind before its own cannot both be it",
       {{listedOf(0, {md5}), Verdict::None},
        {listedOf(0, {otherMd5}), Verdict::Differs},
        {readOf(0, abc), Verdict::Differs}}},
      {"two kinds before its own: one is compared, the other waits for good",
       {{listedOf(0, {md5, sha256}), Verdict::None}, {readOf(0, abc), Verdict::None}}},
      {"a kind the row lacks is never compared",
       {{readOf(0, {md5}, {sha256}), Verdict::None}, {listedOf(0, {otherMd5}), Verdict::Differs}}},
      {"a kind only a list asks for, judged and never shown",
       {{readOf(0, withBlake2b, {blake2b}), Verdict::Matches}}},
      {"missing", {{unreadOf(0, Unread::Missing, {md5}), Verdict::Missing}}},
      {"cannot be opened", {{unreadOf(0, Unread::OpenFailed, {md5}), Verdict::Unreadable}}},
      {"not read whole", {{unreadOf(0, Unread::ReadFailed, {md5}), Verdict::Unreadable}}},
      {"unreadable, then another list",
       {{unreadOf(0, Unread::ReadFailed), Verdict::Unreadable},
        {listedOf(0, {md5}), Verdict::Unreadable}}},
      {"a list with no entry", {{noEntriesOf(readOf(0, abc)), Verdict::EmptyList}}},
      {"a list with no entry that another list names",
       {{noEntriesOf(readOf(0, abc)), Verdict::EmptyList}, {listedOf(0, {md5}), Verdict::Matches}}},
      {"read again for the kind a later list gives",
       {{readOf(0, abc), Verdict::None}, {readOf(0, {blake2b}, {blake2b}), Verdict::Matches}}},
      {"read again, and it is not that digest",
       {{readOf(0, abc, {md5}), Verdict::Matches},
        {readOf(0, {blake2b}, {otherBlake2b}), Verdict::Differs}}},
      {"a later list's kind waits for the reading again",
       {{readOf(0, abc), Verdict::None},
        {listedOf(0, {blake2b}), Verdict::None},
        {readOf(0, {blake2b}), Verdict::Matches}}},
      {"gone when read again",
       {{readOf(0, abc), Verdict::None},
        {unreadOf(0, Unread::Missing, {blake2b}), Verdict::Missing}}},
  };
  for (const Case& c : cases) {
    ResultRows rows(gbkLeadByte);
    ResultRows::Batch batch;
    rows.apply(batch, listedAt("C:\\a"));
    for (size_t i = 0; i < c.steps.size(); ++i) {
      rows.apply(batch, c.steps[i].report);
      EXPECT_EQ(rows.verdict(0), c.steps[i].verdict) << c.what << ", step " << i;
    }
  }
}

// The tallies follow every change; counted anew from the rows they are the same.
TEST(ResultRows, TalliesChangeWithTheRowThatChanged) {
  const std::vector<Digest> abc = digestsOf("abc");
  const Digest other = digestOf(DigestKind::Md5, std::string(32, 'f'));
  ResultRows rows(gbkLeadByte);
  ResultRows::Batch batch;
  const std::vector<BatchReport> reports = {
      listedAt("C:\\list"),  readOf(0, digestsOf("list")),
      listedAt("C:\\a"),     readOf(1, abc, {abc[0]}),
      listedAt("C:\\b"),     readOf(2, abc, {other}),
      missingAt("C:\\c"),    unreadOf(3, Unread::Missing, {abc[0]}),
      listedAt("C:\\d"),     unreadOf(4, Unread::OpenFailed, {abc[0]}),
      listedOf(1, {other}),  listedOf(1, {abc[2]}),
      listedAt("C:\\plain"), readOf(5, abc)};
  for (const BatchReport& report : reports) {
    rows.apply(batch, report);
    Tallies counted;
    counted.anyRead = rows.tallies().anyRead;
    counted.malformed = rows.tallies().malformed;
    for (int r = 0; r < rows.rowCount(); ++r) {
      const Verdict verdict = rows.verdict(r);
      counted.matching += verdict == Verdict::Matches;
      counted.differing += verdict == Verdict::Differs;
      counted.missing += verdict == Verdict::Missing;
      counted.unreadable += verdict == Verdict::Unreadable;
    }
    counted.named = rows.tallies().named;
    EXPECT_EQ(rows.tallies(), counted) << rows.rowCount();
  }
  const Tallies& tallies = rows.tallies();
  EXPECT_EQ(tallies.named, 4u);
  EXPECT_EQ(tallies.matching, 0u);
  EXPECT_EQ(tallies.differing, 2u);
  EXPECT_EQ(tallies.missing, 1u);
  EXPECT_EQ(tallies.unreadable, 1u);
  FileRead malformed = readOf(0, {});
  malformed.malformed = 2;
  rows.apply(batch, malformed);
  EXPECT_EQ(tallyPaneText(rows.tallies()),
            gbk(u8"校验：0 个相符，2 个不符，1 个无法读取，1 个未找到，2 行无法识别"));
}

// A file read again for kinds later lists give, once for each, keeps its shown digests where they
// were, and the listed digest kept before they came.
TEST(ResultRows, ARowReadAgainKeepsItsDigests) {
  const std::vector<Digest> abc = digestsOf("abc");
  const Digest sha384 = digestOf(DigestKind::Sha384, std::string(96, 'c'));
  const Digest blake2b = digestOf(DigestKind::Blake2b, std::string(128, 'b'));
  ResultRows rows(gbkLeadByte);
  ResultRows::Batch batch;
  rows.apply(
      clipboardOf(u"ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a"
                  u"274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"));
  rows.apply(batch, listedAt("C:\\d\\a.txt"));
  rows.apply(batch, readOf(0, abc, {abc[2]}));
  rows.apply(batch, readOf(0, {sha384}, {sha384}));
  rows.apply(batch, readOf(0, {blake2b}, {blake2b}));
  EXPECT_EQ(rows.verdict(0), Verdict::Matches);
  const std::vector<std::string> cells = {"a.txt",          kMd5Abc,        kSha1Abc,   "3",
                                          "2012-3-5 9:7:3", "C:\\d\\a.txt", kSha256Abc, kSha512Abc};
  EXPECT_EQ(cellsOf(rows, 0), cells);
  EXPECT_TRUE(rows.marked(0)) << "by its SHA-512";
  EXPECT_EQ(rows.tallies().matching, 1u);
}

// A list that names one file many times: each naming costs the same, and the row is counted
// once.
TEST(ResultRows, AListThatNamesOneFileManyTimes) {
  const std::vector<Digest> abc = digestsOf("abc");
  ResultRows rows(gbkLeadByte);
  ResultRows::Batch batch;
  rows.apply(batch, listedAt("C:\\a"));
  rows.apply(batch, readOf(0, abc, std::vector<Digest>(1000, abc[0])));
  for (int i = 0; i < 100000; ++i) rows.apply(batch, listedOf(0, {abc[i % 3]}));
  EXPECT_EQ(rows.verdict(0), Verdict::Matches);
  EXPECT_EQ(rows.tallies().matching, 1u);
  EXPECT_EQ(rows.tallies().named, 1u);
  rows.apply(batch, listedOf(0, {digestOf(DigestKind::Md5, std::string(32, '0'))}));
  EXPECT_EQ(rows.tallies().matching, 0u);
  EXPECT_EQ(rows.tallies().differing, 1u);
}

// The clipboard marks the rows that have one of its digests, whenever either comes first.
TEST(ResultRows, ClipboardMarksBeforeDuringAndAfterABatch) {
  const std::u16string abcSha1 = u"a9993e364706816aba3e25717850c26c9cd0d89d";
  ResultRows rows(gbkLeadByte);
  ResultRows::Batch batch;
  EXPECT_TRUE(rows.apply(clipboardOf(u"sha1 " + abcSha1)).empty()) << "no rows yet";
  EXPECT_EQ(rows.tallies().clipboardDigests, 1u);
  rows.apply(batch, listedAt("C:\\a"));
  EXPECT_FALSE(rows.marked(0)) << "in work";
  rows.apply(batch, readOf(0, digestsOf("abc")));
  EXPECT_TRUE(rows.marked(0));
  rows.apply(batch, listedAt("C:\\b"));
  rows.apply(batch, readOf(1, digestsOf("b")));
  rows.apply(batch, listedAt("C:\\c"));
  EXPECT_EQ(rows.tallies().marked, 1u);
  EXPECT_EQ(tallyPaneText(rows.tallies()), gbk(u8"剪贴板中的摘要与 1 个文件相符"));

  // During the batch: the rows whose mark changes are the ones told.
  const std::u16string bSha256 =
      std::u16string(u"3e23e8160039594a33894f6564e1b134") + u"8bbd7a0088d42c4acb73eeaed59c009d";
  ChangedRows changed = rows.apply(clipboardOf(bSha256));
  EXPECT_EQ(changed.first, 0);
  EXPECT_EQ(changed.last, 1);
  EXPECT_FALSE(rows.marked(0));
  EXPECT_TRUE(rows.marked(1));
  EXPECT_TRUE(rows.apply(clipboardOf(bSha256)).empty()) << "the same digests change nothing";

  rows.apply(batch, readOf(2, digestsOf("b")));
  EXPECT_TRUE(rows.marked(2));
  // After it: the clipboard emptied.
  changed = rows.apply(DigestSet());
  EXPECT_EQ(changed.first, 1);
  EXPECT_EQ(changed.last, 2);
  EXPECT_EQ(rows.tallies().marked, 0u);
  EXPECT_EQ(tallyPaneText(rows.tallies()), "");
}

TEST(ResultRows, TheClipboardsCountWaitsForARowWithItsDigests) {
  ResultRows rows(gbkLeadByte);
  ResultRows::Batch batch;
  rows.apply(clipboardOf(std::u16string(32, u'0')));
  rows.apply(batch, listedAt("C:\\a"));
  EXPECT_EQ(tallyPaneText(rows.tallies()), "");
  rows.apply(batch, readOf(0, digestsOf("abc")));
  EXPECT_EQ(tallyPaneText(rows.tallies()), gbk(u8"剪贴板中的摘要与列表中的文件都不相符"));
}

// What the exports make of the rows, byte for byte.
TEST(ResultRows, TheExportsBytes) {
  ResultRows rows(gbkLeadByte);
  ResultRows::Batch batch;
  const test::TableRow done = {
      "a,b.txt", kMd5Abc, kSha1Abc, "3", "2012-3-5 9:7:3", "C:\\\xD6\xD0\\a,b.txt", kSha256Abc};
  const test::TableRow inWork = {"big.iso",        test::kInWork, "", "4294967296",
                                 "2023-1-1 0:0:0", "E:\\big.iso", ""};
  for (const BatchReport& report : test::reportsOf(done, 0, pathOf(u"C:\\\u4e2d\\a,b.txt")))
    rows.apply(batch, report);
  for (const BatchReport& report : test::reportsOf(inWork, 1, FilePath("E:\\big.iso")))
    rows.apply(batch, report);
  const RowsTable table(rows, 0);
  EXPECT_EQ(formatRowRecord(table, 0), test::expectedRecord(done));
  EXPECT_EQ(formatRowRecord(table, 1), test::expectedRecord(inWork));
  EXPECT_EQ(logContent(table),
            test::expectedRecord(done) + "\r\n" + test::expectedRecord(inWork) + "\r\n");
  EXPECT_EQ(ruxaLine(table, 0), kMd5Abc + test::kRuxaFields + "a,b.txt");
  EXPECT_EQ(formatRowRecordExact(table, 0),
            u"\u6587\u4ef6\u540d\uff1aa,b.txt\r\nMD5\uff1a" +
                std::u16string(kMd5Abc.begin(), kMd5Abc.end()) + u"\r\nSHA1\uff1a" +
                std::u16string(kSha1Abc.begin(), kSha1Abc.end()) +
                u"\r\n\u6587\u4ef6\u5927\u5c0f\uff1a3\r\n\u4fee\u6539\u65f6\u95f4\uff1a2012-3-5 "
                u"9:7:3\r\n\u8def\u5f84\uff1aC:\\\u4e2d\\a,b.txt\r\n");
  EXPECT_TRUE(table.isComplete(0));
  EXPECT_FALSE(table.isComplete(1));
}

}  // namespace
}  // namespace vorlix
