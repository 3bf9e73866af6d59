#include "app/win32/hand_over.h"

#include <sddl.h>
#include <shellapi.h>

#include <cstdint>
#include <utility>

#include "app/command_line.h"
#include "app/hand_over.h"
#include "base/win32/handle.h"

namespace vorlix {
namespace {

// wchar_t is UTF-16 on Windows; the portable part speaks char16_t.
std::u16string utf16OfWide(std::wstring_view text) {
  return std::u16string(text.begin(), text.end());
}

// The TOKEN_USER of a process, as its bytes; empty when it cannot be read.
std::vector<unsigned char> tokenUserOf(HANDLE process) {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &raw)) return {};
  const KernelHandle token(raw);
  DWORD size = 0;
  GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  if (size < sizeof(TOKEN_USER)) return {};
  std::vector<unsigned char> user(size);
  if (!GetTokenInformation(token.get(), TokenUser, user.data(), size, &size)) return {};
  return user;
}

PSID sidOf(const std::vector<unsigned char>& tokenUser) {
  return reinterpret_cast<const TOKEN_USER*>(tokenUser.data())->User.Sid;
}

bool runsAs(DWORD pid, const std::vector<unsigned char>& ours) {
  const KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return false;
  const std::vector<unsigned char> theirs = tokenUserOf(process.get());
  return !theirs.empty() && EqualSid(sidOf(theirs), sidOf(ours));
}

}  // namespace

std::wstring currentFolder() {
  std::wstring folder;
  DWORD room = GetCurrentDirectoryW(0, nullptr);  // with the NUL
  while (room > 0) {
    folder.resize(room);
    const DWORD length = GetCurrentDirectoryW(room, folder.data());
    if (length < room) {
      folder.resize(length);
      return folder;
    }
    room = length;  // it changed meanwhile and is longer now
  }
  return {};
}

std::vector<std::u16string> commandLinePaths(const wchar_t* commandLine,
                                             std::wstring_view currentFolder) {
  // For an empty line CommandLineToArgvW gives the program's own path.
  if (!commandLine || !*commandLine) return {};
  int count = 0;
  const ArgumentList arguments(CommandLineToArgvW(commandLine, &count));
  if (!arguments) return {};
  std::vector<std::u16string> after;
  for (int i = 1; i < count; ++i) after.push_back(utf16OfWide(arguments.get()[i]));
  return argumentPaths(after, utf16OfWide(currentFolder));
}

std::vector<std::u16string> commandLinePaths() {
  return commandLinePaths(GetCommandLineW(), currentFolder());
}

std::vector<BatchMember> batchMembersOf(const std::vector<std::u16string>& paths) {
  // As a wide drop gives them: the worker makes their texts (see Batches::fingerprintFiles).
  std::vector<BatchMember> members;
  members.reserve(paths.size());
  for (const std::u16string& path : paths)
    members.push_back({std::string(), FilePath(std::wstring(path.begin(), path.end()))});
  return members;
}

HWND findOpenMainWindow(const char* className) {
  const std::vector<unsigned char> ours = tokenUserOf(GetCurrentProcess());
  if (ours.empty()) return nullptr;
  // FindWindowEx sees the top-level windows of this thread's desktop alone, frontmost first.
  for (HWND window = nullptr; (window = FindWindowExA(nullptr, window, className, nullptr));) {
    DWORD pid = 0;
    if (!GetWindowThreadProcessId(window, &pid) || pid == GetCurrentProcessId()) continue;
    if (runsAs(pid, ours)) return window;
  }
  return nullptr;
}

HandOverResult handOverTo(HWND window, const std::vector<std::u16string>& paths, UINT timeoutMs) {
  std::vector<std::uint8_t> block = hand_over::encode(paths);
  // What the receiver would refuse is not worth the wait for its answer.
  if (!hand_over::decode(hand_over::kIdentifier, block.data(), block.size()))
    return HandOverResult::Refused;
  DWORD pid = 0;
  if (!window || !GetWindowThreadProcessId(window, &pid)) return HandOverResult::NoWindow;
  // Only a process that may take the foreground can give that right on; the receiver needs it
  // to come to the front itself.
  AllowSetForegroundWindow(pid);
  COPYDATASTRUCT data{hand_over::kIdentifier, static_cast<DWORD>(block.size()), block.data()};
  DWORD_PTR answer = FALSE;
  SetLastError(ERROR_SUCCESS);
  if (SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                          SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs, &answer))
    return answer == TRUE ? HandOverResult::Delivered : HandOverResult::Refused;
  const DWORD error = GetLastError();
  if (error == ERROR_INVALID_WINDOW_HANDLE || !IsWindow(window)) return HandOverResult::NoWindow;
  // A window above our integrity level takes no WM_COPYDATA from us.
  if (error == ERROR_ACCESS_DENIED) return HandOverResult::Refused;
  return HandOverResult::NoAnswer;
}

HandOverResult handOverToOpenWindow(const std::vector<std::u16string>& paths, UINT timeoutMs) {
  HWND window = findOpenMainWindow();
  return window ? handOverTo(window, paths, timeoutMs) : HandOverResult::NoWindow;
}

std::optional<std::vector<std::u16string>> handedOverPaths(const COPYDATASTRUCT* data) {
  if (!data) return std::nullopt;
  return hand_over::decode(data->dwData, data->lpData, data->cbData);
}

StartTurn::StartTurn(DWORD waitMs) {
  // Local\ is this session's; the user's SID keeps another user's starts (runas) apart.
  const std::vector<unsigned char> user = tokenUserOf(GetCurrentProcess());
  LPWSTR sid = nullptr;
  if (user.empty() || !ConvertSidToStringSidW(sidOf(user), &sid)) return;
  const Handle<NullTraits<LPWSTR, &LocalFree>> sidText(sid);
  const std::wstring name = std::wstring(L"Local\\Vorlix.StartWithFiles.") + sidText.get();
  turn_.reset(CreateMutexW(nullptr, FALSE, name.c_str()));
  if (!turn_) return;
  // An abandoned turn (a start that crashed while it held it) is ours now all the same.
  const DWORD waited = WaitForSingleObject(turn_.get(), waitMs);
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

void StartTurn::end() {
  if (held_) ReleaseMutex(turn_.get());
  held_ = false;
}

void bringToFront(HWND window) {
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(GetLastActivePopup(window));
}

}  // namespace vorlix
