// The exports' texts as the tests expect them, in GBK bytes, so that a wrong text in the program
// shows whatever the compiler's character set; for the native and the Wine tests alike.
#pragma once
#include <array>
#include <string>

#include "base/vocabulary.h"

namespace vorlix::test {

// The boxes' title, and the refusals without a selected row.
inline const std::string kTip = "\xCC\xE1\xCA\xBE";  // 提示
inline const std::string kNoSelection =
    "\xCE\xB4\xD1\xA1\xD6\xD0\xC8\xCE\xBA\xCE\xCA\xFD\xBE\xDD";  // 未选中任何数据
inline const std::string kNoData = "\xCE\xDE\xC8\xCE\xBA\xCE\xCA\xFD\xBE\xDD";  // 无任何数据
// 复制完成: before ": " and the copied cell, or the title of a copied row's box.
inline const std::string kCopied = "\xB8\xB4\xD6\xC6\xCD\xEA\xB3\xC9";
// 复制完成，请在RUXA进程拦截，批量添加中添加粘贴即可。 CR LF, before the RUXA line.
inline const std::string kRuxaHint =
    "\xB8\xB4\xD6\xC6\xCD\xEA\xB3\xC9\xA3\xAC\xC7\xEB\xD4\xDA\x52\x55\x58\x41\xBD\xF8\xB3\xCC"
    "\xC0\xB9\xBD\xD8\xA3\xAC\xC5\xFA\xC1\xBF\xCC\xED\xBC\xD3\xD6\xD0\xCC\xED\xBC\xD3\xD5\xB3"
    "\xCC\xF9\xBC\xB4\xBF\xC9\xA1\xA3\x20\r\n";
inline const std::string kSaved =
    "\xD2\xD1\xB1\xA3\xB4\xE6\xCA\xFD\xBE\xDD\xB5\xBD: \r\n";  // 已保存数据到:
inline const std::string kCopyFailed = "\xB8\xB4\xD6\xC6\xCA\xA7\xB0\xDC: \r\n";  // 复制失败:
inline const std::string kSaveFailed = "\xB1\xA3\xB4\xE6\xCA\xA7\xB0\xDC: \r\n";  // 保存失败:

// The fixed fields of a RUXA line, between the Md5 and the Name cell: |无动作|进程MD5|文件名,
inline const std::string kRuxaFields =
    "|\xCE\xDE\xB6\xAF\xD7\xF7|\xBD\xF8\xB3\xCC"
    "MD5|\xCE\xC4\xBC\xFE\xC3\xFB,";

// The labels of a row record: 文件名：, MD5：, SHA1：, 文件大小：, 修改时间：, 路径：
constexpr char kNameLabel[] = "\xCE\xC4\xBC\xFE\xC3\xFB\xA3\xBA";
constexpr char kMd5Label[] = "\x4D\x44\x35\xA3\xBA";
constexpr char kSha1Label[] = "\x53\x48\x41\x31\xA3\xBA";
constexpr char kSizeLabel[] = "\xCE\xC4\xBC\xFE\xB4\xF3\xD0\xA1\xA3\xBA";
constexpr char kModifiedLabel[] = "\xD0\xDE\xB8\xC4\xCA\xB1\xBC\xE4\xA3\xBA";
constexpr char kPathLabel[] = "\xC2\xB7\xBE\xB6\xA3\xBA";

// "获取中..." as a row in work shows it.
constexpr char kInWork[] = "\xBB\xF1\xC8\xA1\xD6\xD0...";

// The cells of a row, in column order.
using TableRow = std::array<std::string, kResultColumnCount>;

// A row as copyRow puts it on the clipboard and the log holds it.
inline std::string expectedRecord(const TableRow& row) {
  return std::string(kNameLabel) + row[0] + "\r\n" + kMd5Label + row[1] + "\r\n" + kSha1Label +
         row[2] + "\r\n" + kSizeLabel + row[3] + "\r\n" + kModifiedLabel + row[4] + "\r\n" +
         kPathLabel + row[5] + "\r\n";
}

}  // namespace vorlix::test
