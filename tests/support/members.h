// Batch members made of a CR LF list of paths, as the open dialog and older drops gave them: the
// exact path of each is its text.
#pragma once
#include <string>
#include <vector>

#include "base/text.h"
#include "engine/file_path.h"

namespace vorlix::test {

inline std::vector<BatchMember> listOf(const std::string& pathList,
                                       IsLeadByte isLead = gbkLeadByte) {
  std::vector<BatchMember> members;
  for (std::string& text : splitText(pathList, "\r\n", isLead)) {
    FilePath path = text.empty() ? FilePath() : FilePath(text);
    members.push_back({std::move(text), std::move(path)});
  }
  return members;
}

}  // namespace vorlix::test
