// The file side of saving a log: a new file is written aside and only then given a free name,
// so no existing file is ever emptied or replaced.
#pragma once
#include <string>

namespace vorlix {

enum class MoveResult { Moved, NameTaken, Failed };

class LogStore {
 public:
  virtual ~LogStore() = default;
  // Full path of the running executable.
  virtual bool programPath(std::string& path, std::string& why) = 0;
  // Writes content to a new file of its own name in folder. tempPath is set as soon as a file
  // exists, so that a partly written one can be removed.
  virtual bool writeTemp(const std::string& folder, const std::string& content,
                         std::string& tempPath, std::string& why) = 0;
  // Gives the written file the name target only if no file of that name exists.
  virtual MoveResult moveIfFree(const std::string& tempPath, const std::string& target,
                                std::string& why) = 0;
  virtual void remove(const std::string& tempPath) = 0;
};

}  // namespace vorlix
