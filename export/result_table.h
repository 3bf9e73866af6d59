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
  virtual int selectedRow() const = 0;  // first selected row, -1 when none
};

}  // namespace vorlix
