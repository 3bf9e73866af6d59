// A checksum list read line by line: the PGP armour of a signed list taken away, the lines that
// belong together put together, and each entry's kind decided.
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/checksum_list.h"
#include "engine/list_blocks.h"
#include "engine/list_tables.h"

namespace vorlix {

class ListReader : private EntrySink {
 public:
  // fileName: the list's, whose end may say what a sidecar's bare digest is of, and whether its
  // 128-digit digests are BLAKE2b.
  explicit ListReader(std::u16string_view fileName);

  // One line, without its LF and with one CR before that taken away, as GNU's tools take one;
  // numbered from 1.
  void line(std::u16string_view text, std::size_t number);
  // A line whose bytes are not of the file's encoding.
  void undecodable(std::size_t number);

  ChecksumList finish();
  // Whether the lines held nothing but the armour of a detached signature (or of a key): no
  // signed text, and no other line.
  bool heldOnlyArmour() const { return sawArmour_ && !sawSignedText_ && candidates_ == 0; }

 private:
  enum class Armour { Outside, Headers, Signed, Inside };
  struct NoBlock {
    Take take(const ListLine&, EntrySink&) { return Take::Passed; }
    void close(EntrySink&) {}
  };
  using Block =
      std::variant<NoBlock, GpgBlock, CertUtilBlock, RecordBlock, PowerShellTable, SevenZipTable>;

  bool isText(std::u16string_view& text);
  void closeBlock();
  void comment(std::u16string_view text);
  void single(const ListLine& line);
  void bare(std::u16string_view digest, std::size_t number);
  std::optional<DigestKind> kindOf(const LineEntry& found) const;

  void entry(const LineEntry& found, std::size_t line) override;
  void malformed(std::size_t line) override;

  std::u16string_view fileName_;
  bool blake2bName_;
  ChecksumList list_;
  std::size_t candidates_ = 0;  // lines that are neither blank, comments, armour nor chatter
  std::vector<std::size_t> bareLines_;
  ChecksumEntry bare_;  // the last bare digest
  Armour armour_ = Armour::Outside;
  bool sawArmour_ = false, sawSignedText_ = false;
  // Below a Gentoo "# SHA512 HASH": the kind it names, nothing for one the program does not make.
  std::optional<std::optional<DigestKind>> gentooKind_;
  bool sevenZipOutput_ = false;  // the list is 7-Zip's whole output, banner and totals around
  Block block_;
};

}  // namespace vorlix
