// A failed check ends the run, so libFuzzer keeps the input as a crash.
#pragma once
#include <cstdlib>

namespace vorlix::fuzz {

inline void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace vorlix::fuzz
