#include "export/row_record.h"

namespace vorlix {

namespace {

struct RecordLine {
  const char* label;
  ResultColumn column;
};

constexpr RecordLine kRecordLines[] = {
    {"文件名：", ResultColumn::Name},       {"MD5：", ResultColumn::Md5},
    {"SHA1：", ResultColumn::Sha1},         {"文件大小：", ResultColumn::Size},
    {"修改时间：", ResultColumn::Modified}, {"路径：", ResultColumn::Path},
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
  return table.cellText(row, ResultColumn::Md5) + "|无动作|进程MD5|文件名," +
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
