// Helpers for the integration tests that drive the real windows under Wine.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/win32/application.h"
#include "app/win32/batches.h"
#include "app/win32/main_window.h"
#include "support/export_texts.h"
#include "support/reports.h"

namespace vorlix::test {

// GBK sample texts the tests hand to the program; its own texts are written as gbk(u8"...").
constexpr char kChinese[] = "\xD6\xD0\xCE\xC4";  // 中文: two double-byte characters
inline const std::string kChineseTxt = std::string(kChinese) + ".txt";
constexpr char kTrail5C[] = "\x95\x5C";  // one character whose trail byte is a backslash

// How long a test waits for what should happen. A loaded machine takes seconds for what an idle
// one does in milliseconds; only a test that fails waits this long.
constexpr int kPatienceMs = 30000;

// Handles every message that is waiting, through the program's own dispatch.
void pump();
// Pumps until `done` holds or the time runs out; returns whether it held.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs = kPatienceMs);
// Pumps for a while: for what must not happen meanwhile. What must happen is waited for with
// pumpUntil.
void pumpFor(int ms);
// Pumps until `done` holds after some message, even one whose state the next message undoes (a
// window that opens and closes again within one pump()).
bool pumpUntilSeen(const std::function<bool()>& done, int timeoutMs = kPatienceMs);

// Minimises a top-level window (of any process) and waits until the window manager has iconified
// it too. Under Wine the manager does so a moment later, and when the window is restored before
// that, Wine takes the manager's late word for a minimise of its own. The manager takes the input
// focus away as it iconifies, so the foreground moves off the window: that is waited for, and so
// the window should be the foreground when it is minimised.
bool minimise(HWND window);
// Restores a minimised window and waits until it is back.
bool restore(HWND window);

std::string windowText(HWND window);
std::string className(HWND window);
RECT windowRect(HWND window);
SIZE outerSize(HWND window);
SIZE clientSize(HWND window);
POINT screenCentreFor(SIZE outer);  // (screen - outer) / 2 by the full screen size

// A drop's memory as the shell hands it over: ANSI paths, or wide ones (as Wine's drag and
// drop gives them) converted from the ANSI code page.
HGLOBAL makeDrop(const std::vector<std::string>& paths, POINT at = {10, 10}, bool wide = false);
// A wide drop of exact paths, as Explorer sends it.
HGLOBAL makeWideDrop(const std::vector<std::wstring>& paths, POINT at = {10, 10});

// Files and folders made by their exact names (the \\?\ form, so any name and any length).
bool makeFolderExactly(const std::wstring& path);
bool writeFileExactly(const std::wstring& path, const std::string& content);
// A file to be made by its exact name: its path, and its content.
struct ExactFile {
  std::wstring path;
  std::string content;
};
// Files in folder whose names trip up the ANSI API: names that code page 936 lacks ("😀.txt",
// "한국어.txt", "عربي.txt") and names of DOS devices ("nul.txt", "COM1.txt", "aux.log"). Not yet
// made.
std::vector<ExactFile> awkwardNames(const std::wstring& folder);

// Folders below base, made exactly, down to one whose path is `length` characters long.
std::wstring folderOfLength(const std::wstring& base, size_t length);
// The system's ANSI form of a wide text, '?' for what the code page lacks (never a look-alike).
std::string ansiOf(const std::wstring& text);
std::wstring wideOf(const std::string& ansi);
// The Unix path (UTF-8) of a Windows path, through Wine's own mapping; empty off Wine.
std::string unixPath(const std::wstring& path);
// Starts a native program of this machine (Wine starts Unix programs too, but gives no handle
// to wait on); false when it cannot be started.
bool startUnix(const std::string& unixCommandLine);

// Batch members of ANSI paths, as an ANSI drop gives them: the exact path made from the text.
std::vector<BatchMember> membersOf(const std::vector<std::string>& paths);
FilePath exactOf(const std::string& ansiPath);

// Opens the clipboard for owner, waiting while another holds it open: under Wine that is also
// Wine's own clipboard manager, which reads the clipboard a moment after every change to hand it
// to X.
bool openClipboard(HWND owner = nullptr);
// Puts text of the code page on the clipboard from this process; false when it cannot be opened.
bool putClipboardText(const std::string& text);
// The clipboard's text, read as above. "<clipboard not open>" or "<no text>" when there is none
// to read.
std::string clipboardText();
// The same of its Unicode text.
std::wstring unicodeClipboardText();

// The folder of the running test program, with a trailing backslash; Vorlix.exe lies there.
std::string programFolder();
// A fresh empty folder under the temporary folder, removed by the destructor.
class TempFolder {
 public:
  TempFolder();
  // Under base, which ends in a backslash; a failure to make it fails the test and leaves path()
  // empty.
  explicit TempFolder(const std::string& base);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }  // no trailing backslash
  std::string file(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

// A message box seen by BoxWatcher: its title and text.
struct SeenBox {
  std::string title;
  std::string text;
  UINT icon = 0;  // MB_ICONINFORMATION etc. as far as it can be told, else 0
};

// Watches from a thread of its own for message boxes of this process, records each and
// presses its OK button, so the test thread may sit in a modal loop meanwhile.
class BoxWatcher {
 public:
  BoxWatcher();
  ~BoxWatcher();
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;
  std::vector<SeenBox> boxes() const;
  // When false, boxes are recorded but left open (see closeAll).
  void setAutoClose(bool on);
  void closeAll();

 private:
  struct State;
  State* state_;
  std::thread thread_;
};

// Digest of bytes by the system's own provider (advapi32): CALG_MD5, CALG_SHA1, CALG_SHA_256,
// CALG_SHA_384 or CALG_SHA_512, as upper-case hex; empty when the system has no such digest.
std::string systemDigest(const std::string& bytes, unsigned algorithm);
// A clear-signed SHASUMS256.txt as Node ships it, of node-v20.tar.gz holding "node" and two files
// more, which hold "pkg" and "msi".
std::string clearSignedShasums();
// Bytes that differ from seed to seed.
std::string pattern(size_t size, unsigned seed);
// Sets a file's last-write time to a local time, so its Modified text is known.
void setLocalWriteTime(const std::string& path, const SYSTEMTIME& local);
// The Modified text of a file as the system reports its last-write time, in local time.
std::string modifiedTextOf(const std::string& path);
std::string modifiedTextOf(const std::wstring& exactPath);

// Starts a program (in `folder`, when one is named) and waits for its end; returns the exit code,
// or -999 on a time-out.
DWORD runAndWait(const std::string& commandLine, const std::function<void(DWORD pid)>& whileRunning,
                 int timeoutMs = kPatienceMs, const std::string& folder = {});
// The first visible top-level window of a process with the given class name.
HWND findWindowOf(DWORD pid, const char* className, int timeoutMs = kPatienceMs);

// Creates the main window with these events, shows it as the program does and handles its first
// messages; false when it cannot be made.
bool showMainWindow(MainWindow& main, MainWindow::Handler* handler = nullptr,
                    Batches* batches = nullptr);
// The same for the whole program's windows, as Vorlix.exe opens them.
bool showApplication(Application& app);

// Rows put into the main window's table as a batch's reports would: files in work at these paths
// (their text is the path), or rows whose cells are the texts given, the Name being the Path's
// last component. The list is caught up.
void addFiles(MainWindow& main, const std::vector<std::string>& paths);
void addRows(MainWindow& main, const std::vector<TableRow>& rows);

// Batches whose workers only write down their members: where a window's drops went.
class DropRecorder {
 public:
  explicit DropRecorder(MainWindow& main);
  ~DropRecorder();  // once the workers are done
  Batches& batches() { return batches_; }
  std::vector<std::vector<BatchMember>> drops() const;  // the files of each, in order
  void clear();

 private:
  mutable std::mutex mutex_;  // the workers' and the test's
  std::vector<std::vector<BatchMember>> drops_;
  Batches batches_;
};

// A test over the main window alone, shown, with its commands and close requests recorded, and
// the files of its drops.
class MainWindowFixture : public testing::Test, public MainWindow::Handler {
 protected:
  void SetUp() override;
  void dispatch(Command command) override { commands.push_back(command); }
  void quit() override { ++closeRequests; }

  MainWindow main{GetModuleHandleA(nullptr)};
  DropRecorder dropped{main};
  int closeRequests = 0;
  std::vector<Command> commands;
};

// A window's client area as it paints it into a memory DC (WM_PRINTCLIENT), pixel by pixel.
struct Picture {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;  // row by row, from the top
  COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Picture printClient(HWND window);
// A point of a verdict mark's disc, at the place the list draws it, clear of its sign and of
// the ring around it at every size.
inline POINT markDisc(const RECT& mark) {
  const int size = mark.right - mark.left;
  return {mark.left + size * 3 / 10, mark.top + size * 3 / 4};
}

// Calls a step every few milliseconds from whatever message loop is running on this thread,
// so a test can act while a modal window (the About window, a menu) waits. A step that pumps
// messages itself is never entered again by a tick that falls due meanwhile.
class Ticker {
 public:
  explicit Ticker(std::function<void()> step);
  ~Ticker();
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;

 private:
  static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  std::function<void()> step_;
  HWND window_;
  bool stepping_ = false;
};

// Opens once; whoever waits for it goes on then. For scripts that wait for the test.
class Gate {
 public:
  void open();
  void wait();

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// A worker's work that a test writes, run on the worker's own thread with the batch's host. It
// ends with Ended, as the real worker does.
using BatchScript = std::function<void(BatchHost& host)>;

// The main window, shown, with batches whose workers run the scripts the test hands them.
class ScriptedBatchFixture : public testing::Test {
 protected:
  void SetUp() override;
  // The scripts' workers end first: they must be done before the windows go.
  void TearDown() override;
  void startScript(BatchScript script);

  MainWindow main{GetModuleHandleA(nullptr)};
  std::unique_ptr<Batches> batches;
  // How the batches start their workers' threads; a test may put another in.
  Batches::ThreadStarter startThread = &Batches::startDetachedThread;

 private:
  std::mutex mutex_;  // the test's thread and the workers'
  std::map<std::string, BatchScript> scripts_;
  int started_ = 0;
};

// A test over the whole program's windows, shown; its quit only counts.
class ApplicationFixture : public testing::Test {
 protected:
  void SetUp() override;
  // Running batches end first: workers must be done before the windows go.
  void TearDown() override;
  MainWindow& main() { return app.mainWindow(); }

  int closes = 0;
  Application app{GetModuleHandleA(nullptr), [this] { ++closes; }};
};

}  // namespace vorlix::test
