// What the About window shows: its page and the view's default style sheet, both GBK bytes.
#pragma once
#include <string>

namespace vorlix {

// The maker's web site, the target of the page's only link.
constexpr const char* kMakerAddress = "http://www.vorlix.example/";

// The About page: description, credit, version and link; no terminating zero.
std::string aboutText();

// The view's own default sheet: 17 rules, one per line, every line ending in CR LF.
std::string defaultStyleSheet();

}  // namespace vorlix
