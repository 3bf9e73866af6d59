#include "engine/posix_file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

std::optional<uint64_t> PosixFileSource::length() {
  struct stat info;
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return std::nullopt;
  return static_cast<uint64_t>(info.st_size);
}

bool PosixFileSource::rewind() { return fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) == 0; }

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

}  // namespace vorlix
