// Read access to the result table, as the exports need it.
#pragma once
#include <string>

#include "base/vocabulary.h"

namespace vorlix {

class ResultTable {
 public:
  virtual ~ResultTable() = default;
  virtual int rowCount() const = 0;
  // The whole text of a cell; empty for a row that does not exist.
  virtual std::string cellText(int row, ResultColumn column) const = 0;
  // The same in UTF-16, with the exact name and path of the row's file where it has them: the
  // characters that the cell's code page lacks are there.
  virtual std::u16string exactCellText(int row, ResultColumn column) const = 0;
  // Every digest of the row's file is in.
  virtual bool isComplete(int row) const = 0;
  virtual int selectedRow() const = 0;  // first selected row, -1 when none
};

}  // namespace vorlix
