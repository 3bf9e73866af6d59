// Between the ANSI code page and UTF-16.
#pragma once
#include <string>
#include <string_view>

namespace vorlix {

// The ANSI form, as DragQueryFileA gives it: '?' for what the code page lacks.
std::string ansiText(std::wstring_view wide);
std::wstring wideText(std::string_view ansi);

}  // namespace vorlix
