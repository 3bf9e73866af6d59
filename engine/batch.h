// The batch worker: fingerprints every file of a CR LF separated path list into the table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text.h"
#include "engine/batch_host.h"
#include "engine/file_system.h"
#include "engine/hash_provider.h"

namespace vorlix {

constexpr std::size_t kMd5PieceSize = 3145728;

struct BatchServices {
  FileSystem& files;
  HashProvider& provider;
  BatchHost& host;
  IsLeadByte isLead;
};

void fingerprintBatch(const std::string& pathList, const BatchServices& services);

// Cell texts of a new row.
std::string sizeText(int64_t size);               // "-1" when the entry was unreadable
std::string modifiedText(const LocalTime& time);  // 2012-3-5 9:7:3, no leading zeros

}  // namespace vorlix
