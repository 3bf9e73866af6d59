#include "engine/win32/win32_file_source.h"

namespace vorlix {

bool Win32FileSource::open(const std::string& path) {
  file_.reset(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                          nullptr));
  position_ = 0;
  return file_.valid();
}

uint64_t Win32FileSource::length() {
  LARGE_INTEGER size;
  if (!file_.valid() || !GetFileSizeEx(file_.get(), &size)) return 0;
  return static_cast<uint64_t>(size.QuadPart);
}

uint64_t Win32FileSource::position() { return file_.valid() ? position_ : 0; }

size_t Win32FileSource::read(uint8_t* into, size_t max) {
  if (!file_.valid()) return 0;
  // ReadFile counts in 32 bits.
  const DWORD ask = max > 0x40000000u ? 0x40000000u : static_cast<DWORD>(max);
  DWORD got = 0;
  if (!ReadFile(file_.get(), into, ask, &got, nullptr)) return 0;
  position_ += got;
  return got;
}

void Win32FileSource::close() { file_.reset(); }

}  // namespace vorlix
