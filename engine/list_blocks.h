// The layouts of checksum lists whose entries take more than one line: gpg's groups wrapped onto
// further lines and certutil's name and digest here, the tools' tables in list_tables.h. Each
// block is opened by its first line, takes the lines that belong to it, and gives its entries, or
// the lines it could not read, when it closes.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/list_layouts.h"

namespace vorlix {

// Where a block's entries go.
class EntrySink {
 public:
  // An entry of the kind it names or, without one, of its digest's length.
  virtual void entry(const LineEntry& found, std::size_t line) = 0;
  virtual void malformed(std::size_t line) = 0;

 protected:
  ~EntrySink() = default;
};

// One line as a block sees it.
struct ListLine {
  std::u16string_view raw;   // as the file has it
  std::u16string_view text;  // without the blanks before it
  std::size_t number;
  bool indented() const { return text.size() < raw.size(); }
};

enum class Take {
  Kept,    // the line is the block's, which goes on
  Ended,   // the line is the block's last
  Passed,  // the line is not the block's, which is over
};

// "name: 2E4A 5B6C", its groups going on in the indented lines below.
struct GpgBlock {
  static std::optional<GpgBlock> open(const ListLine& line);
  Take take(const ListLine& line, EntrySink& sink);
  void close(EntrySink& sink);

  std::size_t line = 0;
  std::u16string name;
  std::optional<DigestKind> kind;  // --print-mds names it
  bool unknownKind = false;
  HexGroups groups;
};

// "SHA256 hash of NAME:", then the digest.
struct CertUtilBlock {
  static std::optional<CertUtilBlock> open(const ListLine& line);
  Take take(const ListLine& line, EntrySink& sink);
  void close(EntrySink& sink);

  std::size_t line = 0;
  std::u16string name;
  std::optional<DigestKind> kind;
  bool answered = false;
};

}  // namespace vorlix
