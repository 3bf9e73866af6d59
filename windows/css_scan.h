// The scanning of style sheet text that the CSS parser builds on: white space, strings,
// comments and blocks, every search respecting GBK characters (a trail byte may equal '}', '{'
// or '\\').
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::css {

constexpr std::size_t npos = std::string_view::npos;

bool isSpace(char c);
bool isQuote(char c);
std::string_view trimmed(std::string_view text);
// ASCII lower case with white space runs made one space; the bytes of a GBK pair stay as they
// are (its trail byte may be an ASCII capital).
std::string normalised(std::string_view text);
// Position just after the string that opens with the quote at text[pos]; the end of the text
// when it is not closed. A backslash escapes the next character; one that is a trail byte does
// not.
std::size_t stringEnd(std::string_view text, std::size_t pos);
// The content of the quoted string that text starts with, escapes resolved.
std::string unquoted(std::string_view text);
std::string withoutComments(std::string_view sheet);
// First of the stop bytes at a character boundary outside strings, or npos.
std::size_t findOutside(std::string_view text, std::size_t from, std::string_view stops);
// Given text[open] == '{', the position of its matching '}', or npos when the sheet ends first.
std::size_t blockEnd(std::string_view text, std::size_t open);
// The pieces between separators outside strings.
std::vector<std::string_view> splitOutside(std::string_view text, char separator);

}  // namespace vorlix::css
