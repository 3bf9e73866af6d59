// What the hashing passes need of a file, nothing more.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlix {

class FileSource {
 public:
  virtual ~FileSource() = default;
  // Opens for reading as raw bytes, letting other programs read and write the file meanwhile.
  virtual bool open(const std::string& path) = 0;
  virtual uint64_t length() = 0;                       // current length of the open file, in bytes
  virtual uint64_t position() = 0;                     // current read position
  virtual size_t read(uint8_t* into, size_t max) = 0;  // 0 = end of file or failure
  virtual void close() = 0;                            // harmless when nothing is open
};

}  // namespace vorlix
