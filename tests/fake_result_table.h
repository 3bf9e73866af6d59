// A result table held in memory, and sample rows, for the export tests.
#pragma once
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "export/result_table.h"
#include "support/export_texts.h"

namespace vorlix {

using TableRow = test::TableRow;

class FakeResultTable : public ResultTable {
 public:
  FakeResultTable(std::vector<TableRow> rows = {}, int selected = -1)
      : rows_(std::move(rows)), selected_(selected) {}
  int rowCount() const override { return static_cast<int>(rows_.size()); }
  std::string cellText(int row, ResultColumn column) const override {
    if (row < 0 || row >= rowCount()) return {};
    return rows_[row][static_cast<int>(column)];
  }
  // The exact text given for a cell, else its bytes one code unit each (the samples are ASCII
  // where this is read).
  std::u16string exactCellText(int row, ResultColumn column) const override {
    const auto found = exact.find({row, static_cast<int>(column)});
    if (found != exact.end()) return found->second;
    const std::string cell = cellText(row, column);
    return std::u16string(cell.begin(), cell.end());
  }
  // Once its MD5 and SHA-256 cells hold digests.
  bool isComplete(int row) const override {
    return isDigestText(DigestKind::Md5, cellText(row, ResultColumn::Md5)) &&
           isDigestText(DigestKind::Sha256, cellText(row, ResultColumn::Sha256));
  }
  int selectedRow() const override { return selected_; }

  std::map<std::pair<int, int>, std::u16string> exact;  // (row, column) -> exact text

 private:
  std::vector<TableRow> rows_;
  int selected_;
};

inline const TableRow kFullRow = {"a.txt",
                                  "0CC175B9C0F1B83A5AC5F06A0E3A66B1",
                                  "86F7E437FAA5A7FCE15D1DDCB9EAEAEA377667B8",
                                  "1",
                                  "2012-3-5 9:7:3",
                                  "C:\\data\\a.txt"};
// A GBK name whose second byte is a backslash, and a comma in it.
inline const TableRow kGbkRow = {"\x95\x5C,b.bin",
                                 "D41D8CD98F00B204E9800998ECF8427E",
                                 "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709",
                                 "0",
                                 "2024-12-25 23:59:59",
                                 "D:\\\xB2\xE2\xCA\xD4\\\x95\x5C,b.bin"};
inline const TableRow kInWorkRow = {"big.iso",    test::kInWork,    "",
                                    "4294967296", "2023-1-1 0:0:0", "E:\\big.iso"};

}  // namespace vorlix
