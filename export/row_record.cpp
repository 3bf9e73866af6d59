#include "export/row_record.h"

#include "export/texts.h"

namespace vorlix {

namespace {

struct RecordLine {
  const char* label;
  ResultColumn column;
};

constexpr RecordLine kRecordLines[] = {
    {kLabelName, ResultColumn::Name},         {kLabelMd5, ResultColumn::Md5},
    {kLabelSha1, ResultColumn::Sha1},         {kLabelSize, ResultColumn::Size},
    {kLabelModified, ResultColumn::Modified}, {kLabelPath, ResultColumn::Path},
};

}  // namespace

std::string formatRowRecord(const ResultTable& table, int row) {
  std::string record;
  for (const RecordLine& line : kRecordLines) {
    record += line.label;
    record += table.cellText(row, line.column);
    record += "\r\n";
  }
  return record;
}

std::string ruxaLine(const ResultTable& table, int row) {
  return table.cellText(row, ResultColumn::Md5) + kRuxaFields +
         table.cellText(row, ResultColumn::Name);
}

std::string logContent(const ResultTable& table) {
  std::string content;
  const int count = table.rowCount();
  for (int row = 0; row < count; ++row) {
    content += formatRowRecord(table, row);
    content += "\r\n";
  }
  return content;
}

}  // namespace vorlix
