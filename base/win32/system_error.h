// The system's own words for an error code, for the boxes that report a failure.
#pragma once
#include <windows.h>

#include <string>

namespace vorlix {

// The system message in its code page, followed by the code: "拒绝访问。 (错误代码 5)".
std::string systemReason(DWORD code);

}  // namespace vorlix
