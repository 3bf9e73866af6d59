#include "export/row_record.h"

#include <gtest/gtest.h>

#include "fake_result_table.h"

namespace vorlix {
namespace {

TEST(RowRecord, SixLabelledLinesWithCellsByteForByte) {
  for (const TableRow& row : {kFullRow, kInWorkRow, kGbkRow}) {
    FakeResultTable table({row}, 0);
    EXPECT_EQ(formatRowRecord(table, 0), expectedRecord(row));
  }
}

TEST(RowRecord, RowInWorkHasPlaceholderMd5AndBareSha1Line) {
  FakeResultTable table({kInWorkRow});
  const std::string record = formatRowRecord(table, 0);
  EXPECT_NE(record.find(std::string("\r\n") + kMd5Label + kInWork + "\r\n" + kSha1Label + "\r\n"),
            std::string::npos);
}

TEST(RowRecord, PicksTheAskedRow) {
  FakeResultTable table({kFullRow, kGbkRow, kInWorkRow});
  EXPECT_EQ(formatRowRecord(table, 1), expectedRecord(kGbkRow));
}

TEST(RuxaLine, Md5FixedFieldsAndNameUnescaped) {
  // "|无动作|进程MD5|文件名," in GBK.
  const std::string fixed =
      "\x7C\xCE\xDE\xB6\xAF\xD7\xF7\x7C\xBD\xF8\xB3\xCC\x4D\x44\x35\x7C"
      "\xCE\xC4\xBC\xFE\xC3\xFB\x2C";
  struct Case {
    TableRow row;
    std::string line;
  };
  const Case cases[] = {
      {kFullRow, "0CC175B9C0F1B83A5AC5F06A0E3A66B1" + fixed + "a.txt"},
      {kInWorkRow, kInWork + fixed + "big.iso"},
      {kGbkRow, "D41D8CD98F00B204E9800998ECF8427E" + fixed + "\x95\x5C,b.bin"},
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
      size += 59;
      for (const std::string& cell : row) size += cell.size();
    }
    const std::string content = logContent(table);
    EXPECT_EQ(content, expected) << count << " rows";
    EXPECT_EQ(content.size(), size) << count << " rows";
    if (count > 0) {
      EXPECT_EQ(content.substr(content.size() - 4), "\r\n\r\n");
    }
  }
}

}  // namespace
}  // namespace vorlix
