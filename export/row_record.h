// The texts the exports make of table rows.
#pragma once
#include <string>

#include "export/result_table.h"

namespace vorlix {

// Six labelled lines of one row, each ending in CR LF; cells byte for byte.
std::string formatRowRecord(const ResultTable& table, int row);
// The same in UTF-16, with the row's exact name and path.
std::u16string formatRowRecordExact(const ResultTable& table, int row);

// One line in the RUXA import format: Md5 cell, fixed fields, Name cell; no line end, no escaping.
std::string ruxaLine(const ResultTable& table, int row);
std::u16string ruxaLineExact(const ResultTable& table, int row);

// Every row from the first, each as its record and one empty line; the row count is read once.
std::string logContent(const ResultTable& table);

}  // namespace vorlix
