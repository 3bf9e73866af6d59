#include "engine/posix_file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace vorlix {

PosixFileSource::~PosixFileSource() { close(); }

bool PosixFileSource::open(const FilePath& path) {
  close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat info;
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    close();
    return false;
  }
#ifdef POSIX_FADV_SEQUENTIAL
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
  return true;
}

FileEntry PosixFileSource::entry() {
  struct stat info;
  if (fd_ < 0) return {};
  if (::fstat(fd_, &info) != 0) return FileEntry::of(PathKind::File);
  return entryOfStat(info);
}

std::optional<uint64_t> PosixFileSource::length() {
  struct stat info;
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return std::nullopt;
  return static_cast<uint64_t>(info.st_size);
}

size_t PosixFileSource::read(uint8_t* into, size_t max) {
  if (fd_ < 0) return 0;
  constexpr size_t kMostPerCall = size_t(1) << 30;
  if (max > kMostPerCall) max = kMostPerCall;
  for (;;) {
    const ssize_t got = ::read(fd_, into, max);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) return 0;
  }
}

void PosixFileSource::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

FileEntry entryOfStat(const struct stat& info) {
  FileEntry out;
  out.kind = S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::File;
  out.id = FileId{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
  std::tm t{};
  if (out.kind != PathKind::File || ::localtime_r(&info.st_mtime, &t) == nullptr) return out;
  out.readable = true;
  out.size = static_cast<int64_t>(info.st_size);
  out.modified = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
  out.writeStamp = static_cast<uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
                   static_cast<uint64_t>(info.st_mtim.tv_nsec);
  out.changeStamp = static_cast<uint64_t>(info.st_ctim.tv_sec) * 1000000000u +
                    static_cast<uint64_t>(info.st_ctim.tv_nsec);
  return out;
}

}  // namespace vorlix
