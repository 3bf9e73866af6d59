// Our MD5, SHA-1 and SHA-256 against Wine's own: cryptdll's MD5 primitives and advapi32's
// CryptoAPI.
#include <windows.h>
// After windows.h.
#include <gtest/gtest.h>
#include <wincrypt.h>

#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "engine/builtin_provider.h"
#include "engine/file_hash.h"
#include "engine/md5.h"
#include "engine/sha1.h"
#include "engine/sha256.h"
#include "engine/win32/win32_file_source.h"
#include "engine/win32/win32_file_system.h"
#include "harness.h"
#include "support/digests.h"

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

// cryptdll works on the same 104-byte record as ours.
class CryptdllMd5 {
 public:
  // A missing library or export leaves null pointers here and raises no error; loaded() is how a
  // test finds out.
  CryptdllMd5()
      : dll_("cryptdll.dll"),
        init_(dll_.find<Init>("MD5Init")),
        update_(dll_.find<Update>("MD5Update")),
        final_(dll_.find<Final>("MD5Final")) {}
  bool loaded() const { return init_ && update_ && final_; }
  // Calls the three pointers unchecked, so loaded() must have been true. The record is local and
  // starts afresh on each call, so one object can hash many buffers.
  std::string digest(const std::string& bytes) const {
    MD5_CTX context{};
    init_(&context);
    update_(&context, reinterpret_cast<const unsigned char*>(bytes.data()),
            static_cast<unsigned>(bytes.size()));
    final_(&context);
    return hexText(context.digest, 16);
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

class CryptContext {
 public:
  CryptContext() {
    // CRYPT_VERIFYCONTEXT asks for a temporary context with no stored key container, which is
    // enough for hashing. A failure becomes 0, which CryptHash turns into a hash of 0.
    if (!CryptAcquireContextA(&provider_, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
      provider_ = 0;
  }
  ~CryptContext() {
    if (provider_ != 0) CryptReleaseContext(provider_, 0);
  }
  CryptContext(const CryptContext&) = delete;
  CryptContext& operator=(const CryptContext&) = delete;
  HCRYPTPROV get() const { return provider_; }

 private:
  HCRYPTPROV provider_ = 0;
};

// Must be destroyed before the provider it was created from, so declare it after its CryptContext.
class CryptHash {
 public:
  CryptHash(HCRYPTPROV provider, ALG_ID algorithm) {
    // The provider is tested first, so a failed context never reaches CryptCreateHash.
    if (provider == 0 || !CryptCreateHash(provider, algorithm, 0, 0, &hash_)) hash_ = 0;
  }
  ~CryptHash() {
    if (hash_ != 0) CryptDestroyHash(hash_);
  }
  CryptHash(const CryptHash&) = delete;
  CryptHash& operator=(const CryptHash&) = delete;
  HCRYPTHASH get() const { return hash_; }

 private:
  HCRYPTHASH hash_ = 0;
};

// A failure comes back as a text naming the step. No such text can equal a hex digest, so the
// caller's comparison fails and prints the reason.
std::string advapiDigest(ALG_ID algorithm, const std::string& bytes) {
  CryptContext context;
  CryptHash hash(context.get(), algorithm);
  if (hash.get() == 0) return "no hash object";
  if (!CryptHashData(hash.get(), reinterpret_cast<const BYTE*>(bytes.data()),
                     static_cast<DWORD>(bytes.size()), 0))
    return "CryptHashData failed";
  // Twenty bytes hold the longer of the two hashes asked for here, SHA-1. For MD5 the call lowers
  // size to 16 and hexText stops there; a 32-byte hash would not fit and would give "no value".
  BYTE value[20];
  DWORD size = sizeof value;
  if (!CryptGetHashParam(hash.get(), HP_HASHVAL, value, &size, 0)) return "no value";
  return hexText(value, size);
}

// Keeps the low byte of each draw. The generator is taken by reference, so successive calls carry
// on its sequence, and a fixed seed gives the same buffers on each run.
std::string randomBytes(std::mt19937& random, size_t length) {
  std::string bytes(length, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Hashing needs a sink to report to, and these tests have no window to show a position in.
class NoProgress : public ProgressSink {
 public:
  void setPosition(WindowRef, int) override {}
};

TEST(HashOracle, RandomBuffersAgreeWithWine) {
  const CryptdllMd5 cryptdll;
  ASSERT_TRUE(cryptdll.loaded());
  std::mt19937 random(7031);
  // The short lengths sit around the 64-byte block. Padding takes at least 9 bytes, one marker and
  // an 8-byte length, so 55 fills one block exactly (55 + 9 = 64) and 56 spills into a second; 119
  // and 120 do the same for two blocks. The last is 3 MiB and 7 bytes, ending in a partial block.
  for (size_t length : {0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 65537, 3145735}) {
    SCOPED_TRACE(length);
    const std::string bytes = randomBytes(random, length);
    const std::string md5 = cryptdll.digest(bytes), sha1 = advapiDigest(CALG_SHA1, bytes);
    EXPECT_EQ(test::md5Text(bytes), md5);
    // Wine's two MD5 routes must agree as well, so a mismatch above can be laid to our code or to
    // one of theirs.
    EXPECT_EQ(advapiDigest(CALG_MD5, bytes), md5);
    EXPECT_EQ(test::sha1Text(bytes, sha1BlocksPortable), sha1);
    const std::string sha256 = test::systemDigest(bytes, CALG_SHA_256);
    // The system digest is in upper case, so ours is raised to match before comparing.
    EXPECT_EQ(upperAscii(test::sha256Text(bytes, sha256BlocksPortable)), sha256);
    // The SHA-NI routines use instructions that a processor without the extensions cannot run.
    // There, the portable ones alone are checked.
    if (cpuHasShaExtensions()) {
      EXPECT_EQ(test::sha1Text(bytes, sha1BlocksShaNi), sha1);
      EXPECT_EQ(upperAscii(test::sha256Text(bytes, sha256BlocksShaNi)), sha256);
    }
  }
}

TEST(HashOracle, RealFileThroughTheFileSourceAgreesWithWine) {
  const CryptdllMd5 cryptdll;
  ASSERT_TRUE(cryptdll.loaded());
  std::mt19937 random(1913);
  // Three default pieces and a bit, so the piece loop runs its whole course.
  const std::string bytes = randomBytes(random, 3 * 4194304 + 4097);
  test::TempFolder folder;
  const std::string path = folder.file("data.bin", bytes);

  BuiltinProvider provider;
  Win32FileSource file;
  NoProgress progress;
  std::vector<uint8_t> piece;
  FileHashTools tools{provider, progress, piece};
  EXPECT_EQ(hashFileWithProvider(tools, file, test::exactOf(path), kCalgSha1),
            advapiDigest(CALG_SHA1, bytes));
  // The same source, sink and piece buffer serve a second run, which must start again from the
  // first byte. With no algorithm given the digest is MD5.
  EXPECT_EQ(hashFileWithProvider(tools, file, test::exactOf(path)), cryptdll.digest(bytes));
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

TEST(HashOracle, AFileHeldWithoutSharingHasNoDigest) {
  test::TempFolder folder;
  const std::string path = folder.file("locked.bin", "abc");
  HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  BuiltinProvider provider;
  Win32FileSource file;
  NoProgress progress;
  std::vector<uint8_t> piece;
  FileHashTools tools{provider, progress, piece};
  // The holder shares nothing, so the open fails, and that is reported as an empty digest.
  EXPECT_EQ(hashFileWithProvider(tools, file, test::exactOf(path), kCalgSha1), "");
  CloseHandle(holder);
  // The same tools and source work once the holder is gone: a failed open leaves nothing behind
  // that blocks the next. The digest is the well-known SHA-1 of "abc".
  EXPECT_EQ(hashFileWithProvider(tools, file, test::exactOf(path), kCalgSha1),
            "a9993e364706816aba3e25717850c26c9cd0d89d");
}

}  // namespace
}  // namespace vorlix
