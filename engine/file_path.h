// The exact name of a file, and a member of a batch.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace vorlix {

// The exact name as the platform's file system takes it: UTF-16 on Windows, the bytes (UTF-8)
// elsewhere. std::filesystem::path keeps what it is given as it is: no trailing dot or space is
// dropped and nothing is normalised.
using FilePath = std::filesystem::path;

// A path as UTF-16, and back. On Windows it is what the system names; elsewhere (the native tools
// and tests) the bytes as UTF-8, or one character a byte where they are not.
std::u16string utf16Of(const FilePath& path);
FilePath pathOf(std::u16string_view utf16);

// A file a user hands over: its exact path, which every file-system step uses, and its text in
// the ANSI code page ('?' for what the code page lacks), which the table, the boxes, the
// clipboard's plain text and the log show. A member without a text gets it from the worker.
struct BatchMember {
  std::string text;
  FilePath path;
};

}  // namespace vorlix
