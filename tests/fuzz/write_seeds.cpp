// Writes the About page and the default style sheet, as the program holds them (GBK), as the
// first members of the fuzzing corpora.
#include <fstream>
#include <string>

#include "windows/about_content.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  std::ofstream(folder + "/markup/about", std::ios::binary) << '\x80' << vorlix::aboutText();
  std::ofstream(folder + "/css/sheet", std::ios::binary) << vorlix::defaultStyleSheet();
  return 0;
}
