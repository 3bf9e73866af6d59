// Batch members made of a CR LF list of paths, as the open dialog and older drops gave them: the
// exact path of each is its text.
#pragma once
#include <string>
#include <vector>

#include "base/text.h"
#include "engine/batch.h"

namespace vorlix::test {

inline std::vector<BatchMember> listOf(const std::string& pathList,
                                       IsLeadByte isLead = gbkLeadByte) {
  return membersOfList(pathList, isLead, [](const std::string& text) { return FilePath(text); });
}

}  // namespace vorlix::test
