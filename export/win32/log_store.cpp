#include "export/win32/log_store.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/extended_path.h"
#include "base/win32/handle.h"
#include "base/win32/system_error.h"
#include "base/win32/wide_text.h"
#include "export/texts.h"

namespace vorlix {

namespace {

constexpr int kTempAttempts = 100;
constexpr DWORD kWritePiece = 1 << 20;

bool writeAll(HANDLE file, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    const DWORD piece = static_cast<DWORD>(std::min<size_t>(content.size() - done, kWritePiece));
    DWORD written = 0;
    if (!WriteFile(file, content.data() + done, piece, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

std::wstring executablePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A full buffer means the path was cut.
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

namespace {

std::wstring folderOf(const std::wstring& path) {
  const size_t cut = path.find_last_of(L'\\');
  return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
}

}  // namespace

Win32LogStore::Win32LogStore() : programPath_(executablePath()) {
  if (programPath_.empty()) programError_ = GetLastError();
  folder_ = folderOf(programPath_);
}

Win32LogStore::Win32LogStore(std::wstring programPath)
    : programPath_(std::move(programPath)), folder_(folderOf(programPath_)) {}

std::wstring Win32LogStore::inFolder(const std::string& name) const {
  return extendedLengthPath(folder_ + L"\\" + wideText(name));
}

bool Win32LogStore::programPath(std::string& path, std::string& why) {
  if (programPath_.empty()) {
    why = systemReason(programError_);
    return false;
  }
  path = ansiText(programPath_);
  return true;
}

bool Win32LogStore::writeTemp(const std::string& content, std::string& tempName, std::string& why) {
  // "Vx" and eight hex digits: shorter than any log's own name (at least "Vorlix_11_000.Log"),
  // so a folder that can hold the log can hold this file too.
  unsigned seed = GetCurrentProcessId() * 2654435761u ^ static_cast<unsigned>(GetTickCount64());
  FileHandle file;
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < kTempAttempts && error == ERROR_FILE_EXISTS; ++attempt) {
    seed = seed * 1103515245u + 12345u;
    char name[16];
    wsprintfA(name, "Vx%08X.tmp", seed);
    // A new file only, so that nothing of an existing one can be touched.
    file.reset(CreateFileW(inFolder(name).c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) {
      tempName = name;
      break;
    }
    error = GetLastError();
  }
  if (!file) {
    why = kCannotCreateFile + systemReason(error);
    return false;
  }
  if (!writeAll(file.get(), content)) {
    why = kWriteFailed + systemReason(GetLastError());
    return false;
  }
  // Closing can still report a failed write.
  if (!CloseHandle(file.release())) {
    why = kWriteFailed + systemReason(GetLastError());
    return false;
  }
  return true;
}

MoveResult Win32LogStore::moveIfFree(const std::string& tempName, const std::string& logName,
                                     std::string& why) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails on an existing name, so no check can race.
  if (MoveFileExW(inFolder(tempName).c_str(), inFolder(logName).c_str(), 0))
    return MoveResult::Moved;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return MoveResult::NameTaken;
  why = kCannotNameFile + systemReason(error);
  return MoveResult::Failed;
}

void Win32LogStore::remove(const std::string& tempName) { DeleteFileW(inFolder(tempName).c_str()); }

LocalTime Win32Clock::now() {
  SYSTEMTIME time;
  GetLocalTime(&time);
  return LocalTime{time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

}  // namespace vorlix
