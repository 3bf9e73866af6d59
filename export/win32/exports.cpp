#include "export/win32/exports.h"

#include <utility>

#include "export/checksum_save.h"
#include "export/commands.h"

namespace vorlix {

Exports::Exports(const ResultTable& table, HWND window, IsLeadByte isLead, std::wstring programPath)
    : table_(table),
      clipboard_(window),
      store_(programPath.empty() ? Win32LogStore() : Win32LogStore(std::move(programPath))),
      checksumDialog_(window),
      isLead_(isLead) {}

void Exports::copyRow() { vorlix::copyRow(table_, clipboard_, box_); }
void Exports::copyMd5() { vorlix::copyMd5(table_, clipboard_, box_); }
void Exports::copySha1() { vorlix::copySha1(table_, clipboard_, box_); }
void Exports::copySha256() { vorlix::copySha256(table_, clipboard_, box_); }
void Exports::copySha512() { vorlix::copySha512(table_, clipboard_, box_); }
void Exports::copyRuxaLine() { vorlix::copyRuxaLine(table_, clipboard_, box_); }
void Exports::saveChecksumFile() {
  vorlix::saveChecksumFile(table_, checksumDialog_, checksumWriter_, box_);
}
void Exports::saveLog() { vorlix::saveLog(table_, LogServices{store_, clock_, isLead_}, box_); }

}  // namespace vorlix
