// Our digests against Wine's own: cryptdll's MD5 primitives and advapi32's CryptoAPI (MD5, SHA-1,
// and SHA-256, SHA-384 and SHA-512 from the AES provider).
#include <windows.h>
// After windows.h.
#include <gtest/gtest.h>
#include <wincrypt.h>

#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "engine/file_digests.h"
#include "engine/win32/win32_file_source.h"
#include "engine/win32/win32_file_system.h"
#include "harness.h"
#include "support/hash_paths.h"

namespace vorlix {
namespace {

// Owns one library handle for its lifetime. Copying is deleted because two owners would free the
// same handle twice, and a failed load is kept as null, which the destructor skips.
class Module {
 public:
  explicit Module(const char* name) : module_(LoadLibraryA(name)) {}
  ~Module() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  // Null stands both for a library that did not load and for an export it lacks, so callers need
  // test nothing but the pointer. The pointer is good only while this Module lives.
  template <class Function>
  Function find(const char* name) const {
    // Through void*: a FARPROC has no parameters and would not convert without a warning.
    return module_ == nullptr
               ? nullptr
               : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

 private:
  HMODULE module_;
};

// cryptdll's MD5 works in place on the platform's 104-byte record, the digest at its end.
struct MD5_CTX {
  ULONG count[2];
  ULONG state[4];
  unsigned char buffer[64];
  unsigned char digest[16];
};

class CryptdllMd5 {
 public:
  CryptdllMd5()
      : dll_("cryptdll.dll"),
        init_(dll_.find<Init>("MD5Init")),
        update_(dll_.find<Update>("MD5Update")),
        final_(dll_.find<Final>("MD5Final")) {}
  bool loaded() const { return init_ && update_ && final_; }
  std::string digest(const std::string& bytes) const {
    MD5_CTX context{};
    init_(&context);
    update_(&context, reinterpret_cast<const unsigned char*>(bytes.data()),
            static_cast<unsigned>(bytes.size()));
    final_(&context);
    return upperAscii(hexText(context.digest, 16));
  }

 private:
  using Init = void(WINAPI*)(MD5_CTX*);
  using Update = void(WINAPI*)(MD5_CTX*, const unsigned char*, unsigned);
  using Final = void(WINAPI*)(MD5_CTX*);
  // Must stay the first member: members are initialised in declaration order, and the three
  // pointers below are looked up through it. It is also destroyed last, after them.
  Module dll_;
  Init init_;
  Update update_;
  Final final_;
};

struct Oracle {
  DigestKind kind;
  ALG_ID algorithm;
};
const Oracle kOracles[] = {{DigestKind::Md5, CALG_MD5},
                           {DigestKind::Sha1, CALG_SHA1},
                           {DigestKind::Sha256, CALG_SHA_256},
                           {DigestKind::Sha384, CALG_SHA_384},
                           {DigestKind::Sha512, CALG_SHA_512}};

// Keeps the low byte of each draw. The generator is taken by reference, so successive calls carry
// on its sequence, and a fixed seed gives the same buffers on each run.
std::string randomBytes(std::mt19937& random, size_t length) {
  std::string bytes(length, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

TEST(HashOracle, RandomBuffersAgreeWithWineOnEveryPath) {
  const CryptdllMd5 cryptdll;
  ASSERT_TRUE(cryptdll.loaded());
  std::mt19937 random(7031);
  for (size_t length :
       {0, 1, 3, 55, 56, 57, 63, 64, 65, 111, 112, 119, 120, 128, 129, 1000, 65537, 3145735}) {
    SCOPED_TRACE(length);
    const std::string bytes = randomBytes(random, length);
    EXPECT_EQ(test::systemDigest(bytes, CALG_MD5), cryptdll.digest(bytes));
    for (const Oracle& oracle : kOracles) {
      const std::string expected = test::systemDigest(bytes, oracle.algorithm);
      ASSERT_FALSE(expected.empty()) << "no oracle for " << oracle.algorithm;
      for (const test::HashPath& path : test::pathsOf(oracle.kind))
        EXPECT_EQ(upperAscii(path.digestOf(bytes)), expected)
            << oracle.algorithm << " " << path.name;
    }
  }
}

// A real file read through the file source in the worker's pieces, every digest from that read.
TEST(HashOracle, RealFileThroughTheFileSourceAgreesWithWine) {
  std::mt19937 random(1913);
  const std::string bytes = randomBytes(random, 3 * 3145728 + 4097);
  test::TempFolder folder;
  const std::string path = folder.file("data.bin", bytes);

  Win32FileSource file;
  ASSERT_TRUE(file.open(test::exactOf(path)));
  DigestHashes digests;
  digests.start(DigestKinds::all());
  std::vector<uint8_t> piece(3145728);
  while (const size_t got = file.read(piece.data(), piece.size()))
    digests.update(piece.data(), got);
  file.close();
  const FileDigests made = digests.finish();
  for (const Oracle& oracle : kOracles)
    EXPECT_EQ(upperAscii(test::hexOf(made[oracle.kind])),
              test::systemDigest(bytes, oracle.algorithm))
        << oracle.algorithm;
}

TEST(HashOracle, FileSourceSharesTheFileWithWritersAndReportsItsLength) {
  test::TempFolder folder;
  const std::string path = folder.file("open.bin", "0123456789");
  Win32FileSource file;
  {
    // Another program has it open for writing, letting others read and write.
    HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    // Opens only if the source shares writing: Windows refuses a new handle whose sharing does not
    // allow the access that an existing one already has.
    ASSERT_TRUE(file.open(test::exactOf(path)));
    CloseHandle(writer);
  }
  EXPECT_EQ(file.length(), 10u);
  uint8_t buffer[16];
  // Reads go on from where the last one ended: 4 bytes, then the 6 that remain although 16 are
  // asked for, then 0 at the end of the file.
  EXPECT_EQ(file.read(buffer, 4), 4u);
  EXPECT_EQ(file.read(buffer, 16), 6u);
  EXPECT_EQ(file.read(buffer, 16), 0u);
  file.close();
  // After close() a read gives nothing and the length is unknown, not the old 10.
  EXPECT_EQ(file.read(buffer, 16), 0u);
  EXPECT_EQ(file.length(), std::nullopt);
  EXPECT_FALSE(file.open(test::exactOf(folder.path() + "\\missing.bin")));
  EXPECT_FALSE(file.open(FilePath()));
}

// The batch reads what a file is from the open file, and by its name only when it does not open:
// both readings agree.
TEST(HashOracle, TheOpenFileTellsWhatItsNameTells) {
  test::TempFolder folder;
  const std::string path = folder.file("dated.bin", "0123456789");
  {
    HANDLE writer =
        CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const ULONGLONG at = 129753912230000000ull;  // 2012-03-05 09:07:03 UTC
    // A FILETIME holds its 64-bit count of 100 ns steps as two halves, low one first.
    const FILETIME written{static_cast<DWORD>(at), static_cast<DWORD>(at >> 32)};
    ASSERT_TRUE(SetFileTime(writer, nullptr, nullptr, &written));
    CloseHandle(writer);
  }
  const auto fields = [](const LocalTime& t) {
    return std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second};
  };
  Win32FileSystem system;
  Win32FileSource file;
  ASSERT_TRUE(file.open(test::exactOf(path)));
  const FileEntry fromFile = file.entry();
  const FileEntry byName = system.entry(test::exactOf(path));
  for (const FileEntry& entry : {fromFile, byName}) {
    EXPECT_EQ(entry.kind, PathKind::File);
    ASSERT_TRUE(entry.readable);
    EXPECT_EQ(entry.size, 10);
  }
  EXPECT_EQ(fields(fromFile.modified), fields(byName.modified));
  // A date in March stays in the same year in every time zone, so the local year can be checked
  // without knowing the zone.
  EXPECT_EQ(fromFile.modified.year, 2012);
  file.close();
  EXPECT_EQ(file.entry().kind, PathKind::Missing) << "nothing is open";
  // A folder does not open as a file; its name tells what it is.
  EXPECT_FALSE(file.open(test::exactOf(folder.path())));
  EXPECT_EQ(system.entry(test::exactOf(folder.path())).kind, PathKind::Folder);
}

// Another program rewrites bytes in place through a handle that shares reading: the open file's
// stamps move, its length does not.
TEST(HashOracle, ARewriteInPlaceMovesTheOpenFilesStamps) {
  test::TempFolder folder;
  const std::string path = folder.file("data.bin", "0123456789");
  Win32FileSource file;
  ASSERT_TRUE(file.open(test::exactOf(path)));
  const FileEntry before = file.entry();
  ASSERT_TRUE(before.readable);
  // Lets the clock move on; a write in the same tick could leave equal stamps.
  Sleep(20);
  HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  // Overwrites the first three bytes of ten, giving "abc3456789", so only the stamps can tell that
  // the content changed.
  WriteFile(writer, "abc", 3, &written, nullptr);
  CloseHandle(writer);
  const FileEntry after = file.entry();
  EXPECT_EQ(after.size, before.size);
  EXPECT_NE(after.writeStamp, before.writeStamp);
  EXPECT_NE(after.changeStamp, before.changeStamp);
}

// A file another program holds without sharing does not open, and opens once it lets go.
TEST(HashOracle, AFileHeldWithoutSharingDoesNotOpen) {
  test::TempFolder folder;
  const std::string path = folder.file("locked.bin", "abc");
  HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  Win32FileSource file;
  EXPECT_FALSE(file.open(test::exactOf(path)));
  CloseHandle(holder);
  ASSERT_TRUE(file.open(test::exactOf(path)));
  uint8_t buffer[8];
  EXPECT_EQ(file.read(buffer, sizeof buffer), 3u);
  file.close();
}

}  // namespace
}  // namespace vorlix
