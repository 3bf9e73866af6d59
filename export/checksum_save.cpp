#include "export/checksum_save.h"

#include <vector>

#include "base/text.h"
#include "export/checksum_file.h"
#include "export/texts.h"

namespace vorlix {

void saveChecksumFile(const ResultTable& table, ChecksumDialog& dialog, ChecksumWriter& writer,
                      Notifier& notifier) {
  // The rows as they stand now: those that come in while the dialog is open are not written.
  std::vector<int> complete;
  std::vector<ChecksumRow> paths;
  for (int row = 0, rows = table.rowCount(); row < rows; ++row) {
    if (!table.isComplete(row)) continue;
    complete.push_back(row);
    paths.push_back({table.exactCellText(row, ResultColumn::Path), {}});
  }
  if (complete.empty()) {
    notifier.inform(kNoData, kPromptTitle);
    return;
  }
  const std::optional<std::u16string> shared = commonFolder(paths);
  const std::u16string folder = shared ? *shared : std::u16string();
  std::u16string names[kShownKindCount];
  for (int kind = 0; kind < kShownKindCount; ++kind)
    names[kind] =
        defaultChecksumFileName(shared ? *shared : u"checksums", static_cast<DigestKind>(kind));
  const std::optional<ChecksumDialog::Choice> choice = dialog.ask(folder, names);
  if (!choice) return;

  const ResultColumn column = columnOf(choice->kind);
  for (size_t i = 0; i < complete.size(); ++i)
    paths[i].digest = table.cellText(complete[i], column);
  const std::u16string& path = choice->path;
  const size_t cut = path.find_last_of(u'\\');
  const ChecksumFileText text = writeChecksumFile(
      paths, choice->kind, cut == std::u16string::npos ? u"" : path.substr(0, cut));
  std::string pathText, why;
  if (!writer.write(path, text.bytes, choice->replace, pathText, why)) {
    notifier.inform(kSaveFailed + pathText + "\r\n" + why, kPromptTitle);
    return;
  }
  notifier.inform(kSavedChecksumFile + pathText, kPromptTitle);
}

}  // namespace vorlix
