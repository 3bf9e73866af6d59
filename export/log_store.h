// The file side of saving a log beside the executable: a new file is written aside and only then
// given a free name, so no existing file is ever emptied or replaced. Files go by their names in
// that folder: the store alone knows the folder's exact path.
#pragma once
#include <string>

namespace vorlix {

enum class MoveResult { Moved, NameTaken, Failed };

class LogStore {
 public:
  virtual ~LogStore() = default;
  // Full path of the running executable, as the texts that name the log show it.
  virtual bool programPath(std::string& path, std::string& why) = 0;
  // Writes content to a new file of its own name in the executable's folder. tempName is set as
  // soon as a file exists, so that a partly written one can be removed.
  virtual bool writeTemp(const std::string& content, std::string& tempName, std::string& why) = 0;
  // Gives the written file the name logName in that folder only if no file of that name exists.
  virtual MoveResult moveIfFree(const std::string& tempName, const std::string& logName,
                                std::string& why) = 0;
  virtual void remove(const std::string& tempName) = 0;
};

}  // namespace vorlix
