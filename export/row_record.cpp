#include "export/row_record.h"

#include "export/texts.h"

namespace vorlix {

namespace {

struct RecordLine {
  const char* label;
  const char16_t* exactLabel;
  ResultColumn column;
};

constexpr RecordLine kRecordLines[] = {
    {kLabelName, kLabelNameU, ResultColumn::Name},
    {kLabelMd5, kLabelMd5U, ResultColumn::Md5},
    {kLabelSha1, kLabelSha1U, ResultColumn::Sha1},
    {kLabelSize, kLabelSizeU, ResultColumn::Size},
    {kLabelModified, kLabelModifiedU, ResultColumn::Modified},
    {kLabelPath, kLabelPathU, ResultColumn::Path},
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

std::u16string formatRowRecordExact(const ResultTable& table, int row) {
  std::u16string record;
  for (const RecordLine& line : kRecordLines) {
    record += line.exactLabel;
    record += table.exactCellText(row, line.column);
    record += u"\r\n";
  }
  return record;
}

std::string ruxaLine(const ResultTable& table, int row) {
  return table.cellText(row, ResultColumn::Md5) + kRuxaFields +
         table.cellText(row, ResultColumn::Name);
}

std::u16string ruxaLineExact(const ResultTable& table, int row) {
  return table.exactCellText(row, ResultColumn::Md5) + kRuxaFieldsU +
         table.exactCellText(row, ResultColumn::Name);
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
