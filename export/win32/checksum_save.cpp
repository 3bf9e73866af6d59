#include "export/win32/checksum_save.h"

#include <commdlg.h>

#include <vector>

#include "base/checksum_format.h"
#include "base/extended_path.h"
#include "base/win32/handle.h"
#include "base/win32/shell_folders.h"
#include "base/win32/system_error.h"
#include "base/win32/wide_text.h"
#include "export/texts.h"

namespace vorlix {
namespace {

std::wstring wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// The file types in the dialog's order, SHA-256 first.
constexpr DigestKind kTypes[] = {DigestKind::Sha256, DigestKind::Sha1, DigestKind::Md5,
                                 DigestKind::Sha512};
constexpr DWORD kTypeCount = static_cast<DWORD>(sizeof kTypes / sizeof kTypes[0]);
constexpr wchar_t kFilter[] =
    L"SHA256 (*.sha256)\0*.sha256\0SHA1 (*.sha1)\0*.sha1\0"
    L"MD5 (*.md5)\0*.md5\0SHA512 (*.sha512)\0*.sha512\0";

bool endsWithIgnoringCase(const std::wstring& text, const wchar_t* end) {
  const size_t length = wcslen(end);
  return text.size() >= length && _wcsicmp(text.c_str() + text.size() - length, end) == 0;
}

bool exists(const std::wstring& path) {
  return GetFileAttributesW(extendedLengthPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::optional<ChecksumDialog::Choice> ChecksumSaveDialog::ask(
    const std::u16string& folder, const std::u16string (&names)[kShownKindCount]) {
  // The dialog starts elsewhere when the folder is too long for it (Wine's faults on one).
  std::wstring start = folder.empty() ? desktopFolder() : wide(folder);
  if (start.size() >= MAX_PATH) start.clear();
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring name = wide(names[static_cast<int>(kTypes[0])]);
  name.copy(file.data(), file.size() - 1);
  const std::wstring title = wideText(kSaveChecksumTitle);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner_;
  ofn.lpstrFilter = kFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
  ofn.lpstrTitle = title.c_str();
  ofn.lpstrDefExt = L"sha256";
  // The dialog asks before a file of the name is replaced.
  ofn.Flags =
      OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&ofn)) return std::nullopt;
  Choice choice;
  const std::wstring path = file.data();
  choice.path.assign(path.begin(), path.end());
  // The kind the name's extension tells, else the type chosen.
  const DWORD type =
      ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= kTypeCount ? ofn.nFilterIndex - 1 : 0;
  choice.kind = kTypes[type];
  for (const DigestKind kind : kTypes) {
    const std::u16string_view extension = checksumFileExtension(kind);
    if (endsWithIgnoringCase(path, wide(extension).c_str())) choice.kind = kind;
  }
  choice.replace = exists(path);
  return choice;
}

bool Win32ChecksumWriter::write(const std::u16string& path, const std::string& bytes, bool replace,
                                std::string& pathText, std::string& why) {
  const std::wstring target = wide(path);
  pathText = ansiText(target);
  const size_t cut = target.find_last_of(L'\\');
  const std::wstring folder = cut == std::wstring::npos ? L"." : target.substr(0, cut);
  // A new file of its own name beside the target, so that nothing of an existing one is touched
  // until the whole file is there.
  unsigned seed = GetCurrentProcessId() * 2654435761u ^ static_cast<unsigned>(GetTickCount64());
  FileHandle file;
  std::wstring temp;
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
    seed = seed * 1103515245u + 12345u;
    wchar_t name[16];
    wsprintfW(name, L"\\Vx%08X.tmp", seed);
    temp = folder + name;
    file.reset(CreateFileW(extendedLengthPath(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) break;
    error = GetLastError();
  }
  if (!file) {
    why = kCannotCreateFile + systemReason(error);
    return false;
  }
  DWORD written = 0;
  const bool wrote =
      WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  const DWORD writeError = GetLastError();
  const bool closed = CloseHandle(file.release()) != FALSE;
  if (!wrote || !closed) {
    why = kWriteFailed + systemReason(wrote ? GetLastError() : writeError);
    DeleteFileW(extendedLengthPath(temp).c_str());
    return false;
  }
  if (!MoveFileExW(extendedLengthPath(temp).c_str(), extendedLengthPath(target).c_str(),
                   replace ? MOVEFILE_REPLACE_EXISTING : 0)) {
    why = kCannotNameFile + systemReason(GetLastError());
    DeleteFileW(extendedLengthPath(temp).c_str());
    return false;
  }
  return true;
}

}  // namespace vorlix
