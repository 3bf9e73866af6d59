// The input of the queue targets is a list of steps of two bytes: a letter naming the step (any
// other byte picks one by its value) and an argument.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"

namespace vorlix::fuzz {

struct Step {
  char letter;
  uint8_t argument;
};

// The letters in `letters` name the steps; step i of the input is letters[byte % count] when
// its byte is not one of them.
template <class Visit>
void forEachStep(const uint8_t* data, size_t size, std::string_view letters, Visit visit) {
  for (size_t i = 0; i + 1 < size; i += 2) {
    const char byte = static_cast<char>(data[i]);
    const char letter =
        letters.find(byte) != std::string_view::npos ? byte : letters[data[i] % letters.size()];
    visit(Step{letter, data[i + 1]});
  }
}

}  // namespace vorlix::fuzz
