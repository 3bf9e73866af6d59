// The batch worker: fingerprints every file of a list into the table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/text.h"
#include "engine/batch_host.h"
#include "engine/file_path.h"
#include "engine/file_system.h"
#include "engine/hash_provider.h"

namespace vorlix {

constexpr std::size_t kMd5PieceSize = 3145728;

struct BatchServices {
  FileSystem& files;
  HashProvider& provider;
  BatchHost& host;
  IsLeadByte isLead;  // of the code page of the members' texts
};

void fingerprintBatch(const std::vector<BatchMember>& members, const BatchServices& services);

// The members of a CR LF separated list of paths, as splitText gives them (an empty member
// counts), each with the exact path that exactOf makes of its text.
std::vector<BatchMember> membersOfList(const std::string& pathList, IsLeadByte isLead,
                                       const std::function<FilePath(const std::string&)>& exactOf);

// Cell texts of a new row.
std::string sizeText(int64_t size);               // "-1" when the entry was unreadable
std::string modifiedText(const LocalTime& time);  // 2012-3-5 9:7:3, no leading zeros

}  // namespace vorlix
