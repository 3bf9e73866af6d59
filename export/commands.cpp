#include "export/commands.h"

#include "export/log_name.h"
#include "export/row_record.h"
#include "export/texts.h"

namespace vorlix {

namespace {

const char* const kTitle = kPromptTitle;

// Puts text on the clipboard; on failure tells the user why and returns false.
bool putOnClipboard(const std::string& text, const std::u16string& exact, Clipboard& clipboard,
                    Notifier& notifier) {
  std::string why;
  if (clipboard.setText(text, exact, why)) return true;
  notifier.inform(kCopyFailed + why, kTitle);
  return false;
}

void copyCell(ResultColumn column, const ResultTable& table, Clipboard& clipboard,
              Notifier& notifier) {
  const int row = table.selectedRow();
  if (row < 0) {
    notifier.inform(kNoData, kTitle);
    return;
  }
  const std::string cell = table.cellText(row, column);
  if (putOnClipboard(cell, table.exactCellText(row, column), clipboard, notifier))
    notifier.inform(kCopiedCell + cell, kTitle);
}

void reportSaveFailure(const std::string& path, const std::string& why, Notifier& notifier) {
  notifier.inform(kSaveFailed + path + "\r\n" + why, kTitle);
}

}  // namespace

void copyRow(const ResultTable& table, Clipboard& clipboard, Notifier& notifier) {
  const int row = table.selectedRow();
  if (row < 0) {
    notifier.inform(kNoSelection, kTitle);
    return;
  }
  const std::string record = formatRowRecord(table, row);
  if (putOnClipboard(record, formatRowRecordExact(table, row), clipboard, notifier))
    notifier.inform(record, kCopiedRowTitle);
}

void copyMd5(const ResultTable& table, Clipboard& clipboard, Notifier& notifier) {
  copyCell(ResultColumn::Md5, table, clipboard, notifier);
}

void copySha1(const ResultTable& table, Clipboard& clipboard, Notifier& notifier) {
  copyCell(ResultColumn::Sha1, table, clipboard, notifier);
}

void copySha256(const ResultTable& table, Clipboard& clipboard, Notifier& notifier) {
  copyCell(ResultColumn::Sha256, table, clipboard, notifier);
}

void copySha512(const ResultTable& table, Clipboard& clipboard, Notifier& notifier) {
  copyCell(ResultColumn::Sha512, table, clipboard, notifier);
}

void copyRuxaLine(const ResultTable& table, Clipboard& clipboard, Notifier& notifier) {
  const int row = table.selectedRow();
  if (row < 0) {
    notifier.inform(kNoData, kTitle);
    return;
  }
  const std::string line = ruxaLine(table, row);
  if (putOnClipboard(line, ruxaLineExact(table, row), clipboard, notifier)) {
    notifier.inform(kCopiedRuxaLine + line, kTitle);
  }
}

void saveLog(const ResultTable& table, const LogServices& services, Notifier& notifier) {
  if (table.selectedRow() < 0) {
    notifier.inform(kNoData, kTitle);
    return;
  }
  const std::string content = logContent(table);

  std::string exePath, why;
  if (!services.store.programPath(exePath, why)) {
    notifier.inform(std::string(kSaveFailed) + kNoProgramFolder + why, kTitle);
    return;
  }
  const LocalTime now = services.clock.now();
  const std::string stamped = logFilePath(exePath, now, services.isLead);
  const std::string stampedName = logFileName(now);

  std::string temp;
  if (!services.store.writeTemp(content, temp, why)) {
    if (!temp.empty()) services.store.remove(temp);
    reportSaveFailure(stamped, why, notifier);
    return;
  }
  // The stamp repeats across dates and years, so an existing log of the same name is kept and
  // the next free "_2", "_3", ... name is taken instead.
  for (int choice = 1; choice <= 1 + kLogPathChoices; ++choice) {
    const std::string path = logPathChoice(stamped, choice);
    switch (services.store.moveIfFree(temp, logPathChoice(stampedName, choice), why)) {
      case MoveResult::Moved:
        notifier.inform(kSaved + path, kTitle);
        return;
      case MoveResult::NameTaken:
        continue;
      case MoveResult::Failed:
        services.store.remove(temp);
        reportSaveFailure(path, why, notifier);
        return;
    }
  }
  services.store.remove(temp);
  reportSaveFailure(stamped, kAllLogNamesTaken, notifier);
}

}  // namespace vorlix
