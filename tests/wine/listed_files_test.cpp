// A checksum list dropped on the real Vorlix.exe names files, never other machines or devices:
// lines that name a share, a pipe (which this test serves, and sees never connected) or a device
// get no row and count among the list's lines that are no entry. What pane 1 says of the lists
// that publishers ship.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <wincrypt.h>  // CALG_*

#include <string>
#include <vector>

#include "base/win32/handle.h"
#include "harness.h"
#include "remote.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

std::string lowerDigest(const std::string& bytes, unsigned algorithm) {
  std::string hex = test::systemDigest(bytes, algorithm);
  CharLowerA(hex.data());
  return hex;
}

// A named pipe of this test's, waiting for a client, and whether one came.
class ServedPipe {
 public:
  explicit ServedPipe(const std::string& name)
      : name_(name),
        pipe_(CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                               PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr)),
        event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    waiting_.hEvent = event_.get();
    waitingForClient_ = pipe_.valid() && !ConnectNamedPipe(pipe_.get(), &waiting_) &&
                        GetLastError() == ERROR_IO_PENDING;
  }
  ~ServedPipe() {
    if (!waitingForClient_) return;
    CancelIo(pipe_.get());
    DWORD unused = 0;
    GetOverlappedResult(pipe_.get(), &waiting_, &unused, TRUE);  // done with waiting_
  }
  bool serving() const { return waitingForClient_; }
  bool connected() const { return WaitForSingleObject(event_.get(), 0) == WAIT_OBJECT_0; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  FileHandle pipe_;
  KernelHandle event_;
  OVERLAPPED waiting_{};
  bool waitingForClient_ = false;
};

TEST(ListedFiles, AListNamesFilesNeverMachinesOrDevices) {
  test::TempFolder folder;
  const std::string pipeName =
      "\\\\.\\pipe\\vorlix-listed-" + std::to_string(GetCurrentProcessId());
  ServedPipe pipe(pipeName);
  ASSERT_TRUE(pipe.serving());
  {
    // That a client would show: another pipe of the same kind, opened.
    ServedPipe control(pipeName + "-control");
    ASSERT_TRUE(control.serving());
    FileHandle client(
        CreateFileA(control.name().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(client.valid());
    EXPECT_TRUE(test::waitFor([&] { return control.connected(); }, 5000));
  }
  const std::string good = folder.file("good.iso", "good");
  const std::string digest = lowerDigest("anything", CALG_SHA_256);
  std::string list = lowerDigest("good", CALG_SHA_256) + "  good.iso\n";
  for (const std::string& line :
       {std::string("\\\\host\\share\\f"), std::string("//host/share/f"),
        std::string("\\\\?\\UNC\\host\\share\\f"), pipeName, std::string("\\\\.\\NUL")})
    list += digest + "  " + line + "\n";
  const std::string sums = folder.file("SHA256SUMS", list);

  test::RealProgram program;
  ASSERT_TRUE(program.started());
  HANDLE process = program.process.hProcess;
  ASSERT_TRUE(test::dropInto(process, program.main, {sums}));
  EXPECT_TRUE(test::waitFor([&] { return test::textOf(program.status) == gbk(u8"检测完成"); }));
  EXPECT_FALSE(pipe.connected()) << "the list's pipe was opened";
  EXPECT_TRUE(test::waitFor([&] {
    return test::paneTextOf(process, program.status, 1) == gbk(u8"校验：1 个相符，5 行无法识别");
  })) << test::paneTextOf(process, program.status, 1);
  ASSERT_EQ(SendMessageA(program.list, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(test::cellTextOf(process, program.list, 0, static_cast<int>(ResultColumn::Path)), sums);
  EXPECT_EQ(test::cellTextOf(process, program.list, 1, static_cast<int>(ResultColumn::Path)), good);
}

// What a user sees of a publisher's lists in the real program: a clear-signed SHASUMS256.txt
// with one download of three reads as the good download it is, and a list with no entry says so.
TEST(PublishersLists, TheRealProgramTellsEachListsCount) {
  test::TempFolder folder;
  folder.file("node-v20.tar.gz", "node");
  const std::string sums = folder.file("SHASUMS256.txt", test::clearSignedShasums());
  const std::string empty = folder.file("MD5SUMS", "a line of no list\n");
  for (const auto& [list, pane] :
       {std::pair{sums, gbk(u8"校验：1 个相符，2 个未找到")},
        std::pair{empty, gbk(u8"校验：没有可识别的校验行，1 行无法识别")}}) {
    const std::string count = pane;  // a lambda may not take a structured binding
    test::RealProgram program;
    ASSERT_TRUE(program.started());
    HANDLE process = program.process.hProcess;
    ASSERT_TRUE(test::dropInto(process, program.main, {list}));
    EXPECT_TRUE(test::waitFor([&] {
      return test::paneTextOf(process, program.status, 1) == count;
    })) << test::paneTextOf(process, program.status, 1);
  }
}

}  // namespace
}  // namespace vorlix
