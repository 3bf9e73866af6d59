/*
 * Checks the three texts made from a result table: the labelled record of one row, the RUXA line
 * of one row, and the log, which is the records of all rows with an empty line after each. Tables
 * are built from fixed rows, and the results are compared byte for byte with texts put together
 * from the GBK constants of the test support.
 */
#include "export/row_record.h"

#include <gtest/gtest.h>

#include "fake_result_table.h"

namespace vorlix {
namespace {

using test::expectedRecord;
using test::kInWork;
using test::kRuxaFields;

TEST(RowRecord, SixLabelledLinesWithCellsByteForByte) {
  for (const TableRow& row : {kFullRow, kInWorkRow, kGbkRow}) {
    FakeResultTable table({row}, 0);
    EXPECT_EQ(formatRowRecord(table, 0), expectedRecord(row));
  }
}

// The searched text starts with the CR LF before the Md5 label and ends with the one right after
// the Sha1 label, so an empty Sha1 cell must leave its label alone on the line.
TEST(RowRecord, RowInWorkHasPlaceholderMd5AndBareSha1Line) {
  FakeResultTable table({kInWorkRow});
  const std::string record = formatRowRecord(table, 0);
  EXPECT_NE(record.find(std::string("\r\n") + test::kMd5Label + kInWork + "\r\n" +
                        test::kSha1Label + "\r\n"),
            std::string::npos);
}

TEST(RowRecord, PicksTheAskedRow) {
  FakeResultTable table({kFullRow, kGbkRow, kInWorkRow});
  EXPECT_EQ(formatRowRecord(table, 1), expectedRecord(kGbkRow));
}

TEST(RuxaLine, Md5FixedFieldsAndNameUnescaped) {
  struct Case {
    TableRow row;
    std::string line;
  };
  // The last name holds 0x5C, the backslash byte, as the second half of a GBK character, and a
  // comma like the one before the name; both must pass unchanged.
  const Case cases[] = {
      {kFullRow, "0CC175B9C0F1B83A5AC5F06A0E3A66B1" + kRuxaFields + "a.txt"},
      {kInWorkRow, kInWork + kRuxaFields + "big.iso"},
      {kGbkRow, "D41D8CD98F00B204E9800998ECF8427E" + kRuxaFields + "\x95\x5C,b.bin"},
  };
  for (const Case& c : cases) {
    FakeResultTable table({c.row}, 0);
    EXPECT_EQ(ruxaLine(table, 0), c.line);
  }
}

TEST(LogContent, EveryRowAsRecordAndEmptyLine) {
  const std::vector<TableRow> rows = {kFullRow, kInWorkRow, kGbkRow};
  for (size_t count : {0u, 1u, 3u}) {
    std::vector<TableRow> some(rows.begin(), rows.begin() + count);
    FakeResultTable table(some, 0);
    std::string expected;
    size_t size = 0;
    for (const TableRow& row : some) {
      expected += expectedRecord(row) + "\r\n";
      // Per row: 45 bytes of labels (8 + 5 + 6 + 10 + 10 + 6), six CR LF and the empty line's CR
      // LF, 45 + 12 + 2 = 59.
      size += 59;
      for (const std::string& cell : row) size += cell.size();
    }
    const std::string content = logContent(table);
    EXPECT_EQ(content, expected) << count << " rows";
    EXPECT_EQ(content.size(), size) << count << " rows";
    // With no rows the content is empty, and size() - 4 would wrap around and make substr throw.
    if (count > 0) {
      EXPECT_EQ(content.substr(content.size() - 4), "\r\n\r\n");
    }
  }
}

}  // namespace
}  // namespace vorlix
