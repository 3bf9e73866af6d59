// Texts between the table's ANSI cells and what a list view or another program asks for.
#pragma once
#include <windows.h>

#include <string>

#include "app/result_rows.h"

namespace vorlix {

// As much of text as fits into room characters with its zero, no double-byte character cut in
// two; nothing when into is null or room is not positive.
void copyFitting(const std::string& text, char* into, int room);
// The same converted from the ANSI code page.
void copyFitting(const std::string& text, WCHAR* into, int room);
// A wide text, no surrogate pair cut in two.
void copyFitting(const std::wstring& text, WCHAR* into, int room);

// A wide text in the ANSI code page; empty for null.
std::string ansiOf(const WCHAR* text);

// The row that a list view's LVN_ODFINDITEM looks for with its flags; -1 when none is.
int findRow(const ResultRows& rows, const std::string& text, int start, UINT flags);

}  // namespace vorlix
