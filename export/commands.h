// The export commands of the table: six clipboard copies and the log file.
// Each reads every cell it needs in one go, so it sees one state of the table.
#pragma once
#include "base/text.h"
#include "export/clipboard.h"
#include "export/clock.h"
#include "export/log_store.h"
#include "export/notifier.h"
#include "export/result_table.h"

namespace vorlix {

void copyRow(const ResultTable& table, Clipboard& clipboard, Notifier& notifier);
void copyMd5(const ResultTable& table, Clipboard& clipboard, Notifier& notifier);
void copySha1(const ResultTable& table, Clipboard& clipboard, Notifier& notifier);
void copySha256(const ResultTable& table, Clipboard& clipboard, Notifier& notifier);
void copySha512(const ResultTable& table, Clipboard& clipboard, Notifier& notifier);
void copyRuxaLine(const ResultTable& table, Clipboard& clipboard, Notifier& notifier);

struct LogServices {
  LogStore& store;
  Clock& clock;
  IsLeadByte isLead;  // of the code page the executable's path is in
};

void saveLog(const ResultTable& table, const LogServices& services, Notifier& notifier);

// Names tried after the stamped one before a save gives up.
constexpr int kLogPathChoices = 999;

}  // namespace vorlix
