// The little HTML the About view renders: text, <br>, <b>...</b> and <a href=...>...</a>.
#pragma once
#include <string>
#include <vector>

namespace vorlix {

struct MarkupRun {
  bool lineBreak = false;  // a <br>; such a run has no text
  std::string text;        // bytes as written, white space collapsed, entities left as they are
  bool bold = false;
  int link = -1;     // which <a href> of the page it belongs to, counted from 0; -1 outside links
  std::string href;  // the address of that link
};

// Never fails: unknown tags, comments and a tag cut off by the end are dropped, a stray '<' or
// '>' is text, </b> without <b> does nothing.
std::vector<MarkupRun> parseMarkup(const std::string& markup);

}  // namespace vorlix
