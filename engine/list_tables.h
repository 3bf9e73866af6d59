// The blocks of a checksum list that tools write as records and tables: Get-FileHash's list and
// table, and a saved 7z h table.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/list_blocks.h"

namespace vorlix {

// "Algorithm : SHA256", "Hash : …", "Path : …"; a value may go on in indented lines.
struct RecordBlock {
  static std::optional<RecordBlock> open(const ListLine& line);
  Take take(const ListLine& line, EntrySink& sink);
  void close(EntrySink& sink);

  std::size_t line = 0;
  std::u16string values[3];  // algorithm, hash, path
  bool has[3] = {};
  PowerShellKey last = PowerShellKey::None;
};

// "Algorithm  Hash  Path", its underline, then a row a line (a path may go on, indented) up to a
// blank line.
struct PowerShellTable {
  static std::optional<PowerShellTable> open(const ListLine& line);
  Take take(const ListLine& line, EntrySink& sink);
  void close(EntrySink& sink);

  std::size_t line = 0;
  bool underlined = false;
  bool rowOpen = false;
  std::size_t rowLine = 0;
  std::u16string algorithm, hash, path;

 private:
  void closeRow(EntrySink& sink);
};

// "SHA256  Size  Name" (any kinds before Size), its underline, "hex size name" rows to the next
// underline, then the totals. Columns go by the underline, so a name is whatever stands in its
// column.
struct SevenZipTable {
  static std::optional<SevenZipTable> open(const ListLine& line);
  Take take(const ListLine& line, EntrySink& sink);
  void close(EntrySink& sink);

  enum class Part { Head, Rows, Totals };
  std::size_t line = 0;
  Part part = Part::Head;
  std::vector<std::optional<DigestKind>> kinds;  // of the digest columns
  std::vector<Column> columns;

 private:
  void row(const ListLine& line, EntrySink& sink);
  bool isTotals(const ListLine& line) const;
  std::u16string_view cell(std::u16string_view raw, std::size_t column) const;
};

// The lines 7-Zip writes around its table: its banner first, and the totals after it.
bool isSevenZipBanner(std::u16string_view text);

}  // namespace vorlix
