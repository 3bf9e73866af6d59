// The reports a worker would send for a row of the table as the tests write it, cell by cell:
// its listing, and what was read of it unless its Md5 cell says it is in work.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "base/text.h"
#include "engine/batch_host.h"
#include "support/export_texts.h"

namespace vorlix::test {

inline std::vector<BatchReport> reportsOf(const TableRow& row, std::size_t number, FilePath exact) {
  FileListed listed;
  listed.text = row[static_cast<int>(ResultColumn::Path)];
  listed.path = std::move(exact);
  listed.size = std::stoll(row[static_cast<int>(ResultColumn::Size)]);
  LocalTime& t = listed.modified;
  std::sscanf(row[static_cast<int>(ResultColumn::Modified)].c_str(), "%d-%d-%d %d:%d:%d", &t.year,
              &t.month, &t.day, &t.hour, &t.minute, &t.second);
  std::vector<BatchReport> reports{listed};
  if (row[static_cast<int>(ResultColumn::Md5)] == kInWork) return reports;
  FileRead read;
  read.file = number;
  for (int kind = 0; kind < kShownKindCount; ++kind) {
    const auto shown = static_cast<DigestKind>(kind);
    if (const auto digest = digestOfHex(shown, row[static_cast<int>(columnOf(shown))]))
      read.digests.push_back(*digest);
  }
  reports.push_back(read);
  return reports;
}

}  // namespace vorlix::test
