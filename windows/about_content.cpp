/*
 * Builds the About page and its style sheet as new strings from constant texts.
 */
#include "windows/about_content.h"

#include "windows/texts.h"

namespace vorlix {

std::string aboutText() {
  return std::string(kAboutIntro) + kAboutCredit + kAboutVersion + kMakerAddress + kAboutLink;
}

std::string defaultStyleSheet() { return kDefaultStyleSheet; }

}  // namespace vorlix
