// "保存校验文件": the table's complete rows written as a checksum file of the kind and name the
// user chooses, which sha256sum -c (md5sum -c, sha1sum -c) reads.
#pragma once
#include <optional>
#include <string>

#include "base/vocabulary.h"
#include "export/notifier.h"
#include "export/result_table.h"

namespace vorlix {

// The save dialog, started in a folder with a name.
class ChecksumDialog {
 public:
  struct Choice {
    std::u16string path;  // full
    DigestKind kind;
    bool replace;  // a file of that name was there, and the user said to replace it
  };
  virtual ~ChecksumDialog() = default;
  // folder: the folder all rows share, or empty for the Desktop; names: the file name of each
  // kind, by kind. Nothing when the user cancelled.
  virtual std::optional<Choice> ask(const std::u16string& folder,
                                    const std::u16string (&names)[kShownKindCount]) = 0;
};

class ChecksumWriter {
 public:
  virtual ~ChecksumWriter() = default;
  // Writes the bytes aside in the path's folder and only then gives them the path; an existing
  // file of that name only when replace. The text of the path for the boxes; false with why.
  virtual bool write(const std::u16string& path, const std::string& bytes, bool replace,
                     std::string& pathText, std::string& why) = 0;
};

void saveChecksumFile(const ResultTable& table, ChecksumDialog& dialog, ChecksumWriter& writer,
                      Notifier& notifier);

}  // namespace vorlix
