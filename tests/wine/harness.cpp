#include "harness.h"

#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>
#include <wincrypt.h>

#include <atomic>
#include <mutex>

#include "base/text.h"
#include "base/win32/message_loop.h"
#include "base/win32/wide_text.h"
#include "support/table_rows.h"

namespace vorlix::test {

void pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) dispatchOne(message);
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    pump();
    if (done()) return true;
    if (GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

bool pumpUntilSeen(const std::function<bool()>& done, int timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      dispatchOne(message);
      if (done()) return true;
    }
    if (done()) return true;
    if (GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void pumpFor(int ms) {
  const DWORD start = GetTickCount();
  pumpUntil([&] { return GetTickCount() - start >= static_cast<DWORD>(ms); }, ms + 1000);
}

bool minimise(HWND window) {
  // Not made the foreground first: the manager would take that late too, and restore it.
  ShowWindow(window, SW_MINIMIZE);
  return pumpUntil([&] { return IsIconic(window) && GetForegroundWindow() != window; });
}

bool restore(HWND window) {
  ShowWindow(window, SW_RESTORE);
  return pumpUntil([&] { return !IsIconic(window); });
}

std::string windowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(length + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), length + 1));
  return text;
}

std::string className(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

RECT windowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

SIZE outerSize(HWND window) {
  const RECT r = windowRect(window);
  return {r.right - r.left, r.bottom - r.top};
}

SIZE clientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right, r.bottom};
}

POINT screenCentreFor(SIZE outer) {
  return {(GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2,
          (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2};
}

HGLOBAL makeDrop(const std::vector<std::string>& paths, POINT at, bool wide) {
  std::vector<char> list;
  for (const auto& p : paths) {
    if (!wide) {
      list.insert(list.end(), p.c_str(), p.c_str() + p.size() + 1);
      continue;
    }
    std::vector<WCHAR> text(MultiByteToWideChar(CP_ACP, 0, p.c_str(), -1, nullptr, 0));
    MultiByteToWideChar(CP_ACP, 0, p.c_str(), -1, text.data(), static_cast<int>(text.size()));
    const auto* bytes = reinterpret_cast<const char*>(text.data());
    list.insert(list.end(), bytes, bytes + text.size() * sizeof(WCHAR));
  }
  list.insert(list.end(), wide ? sizeof(WCHAR) : 1, '\0');
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size());
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->pt = at;
  drop->fWide = wide;
  memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size());
  GlobalUnlock(memory);
  return memory;
}

std::vector<BatchMember> membersOf(const std::vector<std::string>& paths) {
  std::vector<BatchMember> members;
  for (const std::string& path : paths) members.push_back({path, exactOf(path)});
  return members;
}

FilePath exactOf(const std::string& ansiPath) { return FilePath(wideText(ansiPath)); }

HGLOBAL makeWideDrop(const std::vector<std::wstring>& paths, POINT at) {
  std::wstring list;
  for (const auto& p : paths) list += p + L'\0';
  list += L'\0';
  const SIZE_T bytes = list.size() * sizeof(WCHAR);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->pt = at;
  drop->fWide = TRUE;
  memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), bytes);
  GlobalUnlock(memory);
  return memory;
}

bool makeFolderExactly(const std::wstring& path) {
  return CreateDirectoryW((L"\\\\?\\" + path).c_str(), nullptr) ||
         GetLastError() == ERROR_ALREADY_EXISTS;
}

bool writeFileExactly(const std::wstring& path, const std::string& content) {
  HANDLE file = CreateFileW((L"\\\\?\\" + path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      content.empty() ||
      (WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
       written == content.size());
  CloseHandle(file);
  return ok;
}

std::vector<ExactFile> awkwardNames(const std::wstring& folder) {
  return {
      {folder + L"\\\xD83D\xDE00.txt", "emoji"},               // 😀.txt
      {folder + L"\\\xD55C\xAD6D\xC5B4.txt", "korean"},        // 한국어.txt
      {folder + L"\\\x0639\x0631\x0628\x064A.txt", "arabic"},  // عربي.txt
      {folder + L"\\nul.txt", "nineteen bytes: nul"},
      {folder + L"\\COM1.txt", "nineteen bytes: COM"},
      {folder + L"\\aux.log", "nineteen bytes: aux"},
  };
}

std::wstring folderOfLength(const std::wstring& base, size_t length) {
  EXPECT_TRUE(makeFolderExactly(base));
  std::wstring folder = base;
  while (folder.size() < length) {
    const size_t part = std::min<size_t>(200, length - folder.size() - 1);
    folder += L"\\" + std::wstring(part, L'd');
    EXPECT_TRUE(makeFolderExactly(folder));
  }
  return folder;
}

std::string ansiOf(const std::wstring& text) {
  const int length = static_cast<int>(text.size());
  std::string out(static_cast<size_t>(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(),
                                                          length, nullptr, 0, nullptr, nullptr)),
                  '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, out.data(),
                      static_cast<int>(out.size()), nullptr, nullptr);
  return out;
}

std::wstring wideOf(const std::string& ansi) {
  const int length = static_cast<int>(ansi.size());
  std::wstring out(
      static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, out.data(), static_cast<int>(out.size()));
  return out;
}

std::string unixPath(const std::wstring& path) {
  using ToUnix = char*(CDECL*)(LPCWSTR);
  const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!toUnix) return {};
  // By the exact name: "nul.txt" is a file, not the device.
  const bool drive = path.size() > 2 && path[1] == L':';
  char* unix = toUnix((drive ? L"\\\\?\\" + path : path).c_str());
  if (!unix) return {};
  std::string result = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

bool startUnix(const std::string& unixCommandLine) {
  const int length = static_cast<int>(unixCommandLine.size());
  std::wstring line(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, unixCommandLine.data(),
                                                            length, nullptr, 0)),
                    L'\0');
  MultiByteToWideChar(CP_UTF8, 0, unixCommandLine.data(), length, line.data(),
                      static_cast<int>(line.size()));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

bool openClipboard(HWND owner) {
  const DWORD start = GetTickCount();
  while (!OpenClipboard(owner)) {
    if (GetTickCount() - start > static_cast<DWORD>(kPatienceMs)) return false;
    Sleep(10);
  }
  return true;
}

bool putClipboardText(const std::string& text) {
  if (!openClipboard()) return false;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  return true;
}

std::string clipboardText() {
  if (!openClipboard()) return "<clipboard not open>";
  std::string text = "<no text>";
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

std::wstring unicodeClipboardText() {
  if (!openClipboard()) return L"<clipboard not open>";
  std::wstring text = L"<no text>";
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

std::string programFolder() {
  std::vector<char> buffer(32768);
  const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  std::string path(buffer.data(), n);
  return path.substr(0, path.find_last_of('\\') + 1);
}

namespace {

std::string temporaryFolder() {
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  return base;
}

}  // namespace

TempFolder::TempFolder() : TempFolder(temporaryFolder()) {}

TempFolder::TempFolder(const std::string& base) {
  static std::atomic<int> counter{0};
  // Only a name that is taken is tried again: any other failure would fail for every name.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    path_ = base + "vorlix-test-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(counter++);
    if (CreateDirectoryA(path_.c_str(), nullptr)) return;
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) {
      ADD_FAILURE() << "cannot make a folder " << path_ << " (error " << error << ")";
      break;
    }
  }
  path_.clear();
}

namespace {

// Removes a folder and everything in it by exact wide paths, however deep. (The shell's delete
// cannot take paths past MAX_PATH and, under Wine, then empties the current folder instead.)
// Links are removed, never followed.
void removeTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      const DWORD attributes = found.dwFileAttributes;
      if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        removeTree(path);
      } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveDirectoryW(path.c_str());
      } else {
        if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(path.c_str(), 0);
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  removeTree(L"\\\\?\\" + wideOf(path_));
}

std::string TempFolder::file(const std::string& name, const std::string& content) const {
  const std::string path = path_ + "\\" + name;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  if (!content.empty())
    WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(h);
  return path;
}

struct BoxWatcher::State {
  mutable std::mutex mutex;  // test-side only: the watcher thread and the test thread
  std::vector<SeenBox> seen;
  std::vector<HWND> known;
  bool autoClose = true;
  std::atomic<bool> stop{false};
};

namespace {

struct Found {
  DWORD pid;
  std::vector<HWND> boxes;
};

BOOL CALLBACK collectBoxes(HWND window, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  // A file dialog is a #32770 too; its file name box (cmb13 or edt1) tells it from a box.
  const bool fileDialog = GetDlgItem(window, 0x47c) || GetDlgItem(window, 0x480);
  if (pid == found->pid && IsWindowVisible(window) && className(window) == "#32770" && !fileDialog)
    found->boxes.push_back(window);
  return TRUE;
}

UINT iconOf(HWND box) {
  // The box's icon control: 0x14 on Windows, 1088 under Wine.
  HWND icon = GetDlgItem(box, 0x0014);
  if (!icon) icon = GetDlgItem(box, 1088);
  if (!icon || !IsWindowVisible(icon)) return 0;
  HICON shown = reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0));
  if (shown == LoadIcon(nullptr, IDI_INFORMATION)) return MB_ICONINFORMATION;
  if (shown == LoadIcon(nullptr, IDI_ERROR)) return MB_ICONERROR;
  if (shown == LoadIcon(nullptr, IDI_WARNING)) return MB_ICONWARNING;
  return shown ? 1 : 0;
}

}  // namespace

BoxWatcher::BoxWatcher() : state_(new State) {
  thread_ = std::thread([s = state_] {
    while (!s->stop) {
      Found found{GetCurrentProcessId(), {}};
      EnumWindows(&collectBoxes, reinterpret_cast<LPARAM>(&found));
      for (HWND box : found.boxes) {
        std::lock_guard<std::mutex> lock(s->mutex);
        bool known = false;
        for (HWND k : s->known) known = known || k == box;
        if (!known) {
          s->known.push_back(box);
          s->seen.push_back({windowText(box), windowText(GetDlgItem(box, 0xFFFF)), iconOf(box)});
        }
        if (s->autoClose) PostMessageA(box, WM_COMMAND, IDOK, 0);
      }
      Sleep(20);
    }
  });
}

BoxWatcher::~BoxWatcher() {
  state_->stop = true;
  thread_.join();
  delete state_;
}

std::vector<SeenBox> BoxWatcher::boxes() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->seen;
}

void BoxWatcher::setAutoClose(bool on) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->autoClose = on;
}

void BoxWatcher::closeAll() {
  Found found{GetCurrentProcessId(), {}};
  EnumWindows(&collectBoxes, reinterpret_cast<LPARAM>(&found));
  for (HWND box : found.boxes) PostMessageA(box, WM_COMMAND, IDOK, 0);
}

std::string clearSignedShasums() {
  const auto line = [](const std::string& content, const std::string& name) {
    std::string digest = systemDigest(content, CALG_SHA_256);
    CharLowerA(digest.data());
    return digest + "  " + name + "\n";
  };
  return "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n" + line("node", "node-v20.tar.gz") +
         line("pkg", "node-v20.pkg") + line("msi", "node-v20-x64.msi") +
         "-----BEGIN PGP SIGNATURE-----\n\niQEzBAEBCAAdFiEE0ccc\n=Ab1c\n"
         "-----END PGP SIGNATURE-----\n";
}

std::string systemDigest(const std::string& bytes, unsigned algorithm) {
  HCRYPTPROV provider = 0;
  HCRYPTHASH hash = 0;
  std::string text;
  // The full RSA provider has no SHA-2; the AES one has.
  const bool sha2 =
      algorithm == CALG_SHA_256 || algorithm == CALG_SHA_384 || algorithm == CALG_SHA_512;
  const DWORD type = sha2 ? PROV_RSA_AES : PROV_RSA_FULL;
  if (!CryptAcquireContextA(&provider, nullptr, nullptr, type, CRYPT_VERIFYCONTEXT))
    return "no provider";
  if (CryptCreateHash(provider, algorithm, 0, 0, &hash)) {
    CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()),
                  static_cast<DWORD>(bytes.size()), 0);
    BYTE value[64];
    DWORD size = sizeof value;
    if (CryptGetHashParam(hash, HP_HASHVAL, value, &size, 0))
      text = upperAscii(hexText(value, size));
    CryptDestroyHash(hash);
  }
  CryptReleaseContext(provider, 0);
  return text;
}

std::string pattern(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  unsigned x = seed;
  for (auto& b : bytes) {
    x = x * 1103515245u + 12345u;
    b = static_cast<char>(x >> 23);
  }
  return bytes;
}

void setLocalWriteTime(const std::string& path, const SYSTEMTIME& local) {
  FILETIME localTime{}, utc{};
  SystemTimeToFileTime(&local, &localTime);
  LocalFileTimeToFileTime(&localTime, &utc);
  HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(file, nullptr, nullptr, &utc);
  CloseHandle(file);
}

std::string modifiedTextOf(const std::string& path) { return modifiedTextOf(wideOf(path)); }

std::string modifiedTextOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  FILETIME local{};
  SYSTEMTIME t{};
  if (!GetFileAttributesExW((L"\\\\?\\" + path).c_str(), GetFileExInfoStandard, &data) ||
      !FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &t))
    return "unreadable";
  char text[64];
  wsprintfA(text, "%u-%u-%u %u:%u:%u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  return text;
}

DWORD runAndWait(const std::string& commandLine, const std::function<void(DWORD)>& whileRunning,
                 int timeoutMs, const std::string& folder) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &si, &pi))
    return static_cast<DWORD>(-998);
  if (whileRunning) whileRunning(pi.dwProcessId);
  DWORD code = static_cast<DWORD>(-999);
  if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(pi.hProcess, &code);
  } else {
    TerminateProcess(pi.hProcess, 1);
    // Gone before anything else looks at the desktop.
    WaitForSingleObject(pi.hProcess, kPatienceMs);
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

namespace {
struct FindOf {
  DWORD pid;
  const char* cls;
  HWND found;
};
BOOL CALLBACK findOf(HWND window, LPARAM param) {
  auto* f = reinterpret_cast<FindOf*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == f->pid && IsWindowVisible(window) && className(window) == f->cls) {
    f->found = window;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

HWND findWindowOf(DWORD pid, const char* cls, int timeoutMs) {
  const DWORD start = GetTickCount();
  do {
    FindOf f{pid, cls, nullptr};
    EnumWindows(&findOf, reinterpret_cast<LPARAM>(&f));
    if (f.found) return f.found;
    Sleep(50);
  } while (GetTickCount() - start < static_cast<DWORD>(timeoutMs));
  return nullptr;
}

bool showMainWindow(MainWindow& main, MainWindow::Handler* handler, Batches* batches) {
  if (!main.create(handler, batches)) return false;
  main.show(SW_SHOWNORMAL);
  pump();
  return true;
}

bool showApplication(Application& app) {
  if (!app.create(SW_SHOWNORMAL)) return false;
  pump();
  return true;
}

DropRecorder::DropRecorder(MainWindow& main)
    : batches_(main, [this](std::vector<BatchMember> members, BatchHost& host) {
        {
          const std::lock_guard<std::mutex> lock(mutex_);
          drops_.push_back(members);
        }
        host.report(Ended{});
      }) {}

DropRecorder::~DropRecorder() {
  pumpUntil([&] { return batches_.running() == 0; });
}

std::vector<std::vector<BatchMember>> DropRecorder::drops() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return drops_;
}

void DropRecorder::clear() {
  const std::lock_guard<std::mutex> lock(mutex_);
  drops_.clear();
}

void MainWindowFixture::SetUp() { ASSERT_TRUE(showMainWindow(main, this, &dropped.batches())); }

Picture printClient(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  Picture picture;
  picture.width = client.right;
  picture.height = client.bottom;
  if (picture.width <= 0 || picture.height <= 0) return picture;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, picture.width, picture.height);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  SelectObject(dc, old);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> bgra(static_cast<size_t>(picture.width) * picture.height);
  GetDIBits(dc, bitmap, 0, picture.height, bgra.data(), &info, DIB_RGB_COLORS);
  for (DWORD p : bgra) picture.pixels.push_back(RGB((p >> 16) & 255, (p >> 8) & 255, p & 255));
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return picture;
}

Ticker::Ticker(std::function<void()> step) : step_(std::move(step)) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &Ticker::proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "Test.Ticker";
  RegisterClassA(&wc);
  window_ = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            wc.hInstance, nullptr);
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetTimer(window_, 1, 30, nullptr);
}

Ticker::~Ticker() { DestroyWindow(window_); }

LRESULT CALLBACK Ticker::proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Ticker*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_TIMER && self && !self->stepping_) {
    self->stepping_ = true;
    self->step_();
    self->stepping_ = false;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void Gate::open() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
  }
  opened_.notify_all();
}

void Gate::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  opened_.wait(lock, [&] { return open_; });
}

void addFiles(MainWindow& main, const std::vector<std::string>& paths) {
  ResultRows::Batch batch;
  for (const std::string& path : paths) {
    FileListed file = listedFile("");
    file.text = path;
    file.path = exactOf(path);
    main.table().changed(main.rows().apply(batch, file));
  }
  main.table().catchUp();
}

void addRows(MainWindow& main, const std::vector<TableRow>& rows) {
  ResultRows::Batch batch;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TableRow& row = rows[i];
    for (const BatchReport& report :
         reportsOf(row, i, exactOf(row[static_cast<int>(ResultColumn::Path)])))
      main.table().changed(main.rows().apply(batch, report));
    EXPECT_EQ(main.table().cellText(main.table().rowCount() - 1, ResultColumn::Name),
              row[static_cast<int>(ResultColumn::Name)]);
  }
  main.table().catchUp();
}

void ScriptedBatchFixture::SetUp() {
  batches = std::make_unique<Batches>(
      main,
      [this](std::vector<BatchMember> members, BatchHost& host) {
        BatchScript script;
        {
          const std::lock_guard<std::mutex> lock(mutex_);
          script = std::move(scripts_[members.at(0).text]);
        }
        script(host);
      },
      [this](LPTHREAD_START_ROUTINE routine, void* parameter) {
        return startThread(routine, parameter);
      });
  ASSERT_TRUE(showMainWindow(main, nullptr, batches.get()));
}

void ScriptedBatchFixture::TearDown() {
  EXPECT_TRUE(pumpUntil([&] { return batches->running() == 0; }));
}

void ScriptedBatchFixture::startScript(BatchScript script) {
  const std::string name = "script " + std::to_string(started_++);
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    scripts_[name] = std::move(script);
  }
  batches->start({BatchMember{name, FilePath()}});
}

void ApplicationFixture::SetUp() { ASSERT_TRUE(showApplication(app)); }

void ApplicationFixture::TearDown() {
  pumpUntil([&] { return app.batches().running() == 0; });
}

}  // namespace vorlix::test

int main(int argc, char** argv) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES |
                                                     ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  OleInitialize(nullptr);
  // Digests that an earlier test left on the clipboard would mark rows and fill pane 1.
  if (vorlix::test::openClipboard()) {
    EmptyClipboard();
    CloseClipboard();
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
