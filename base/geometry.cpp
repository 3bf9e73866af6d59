#include "base/geometry.h"

#include <algorithm>

namespace vorlix {

Point centredOn(Size screen, Size window) {
  return {(screen.width - window.width) / 2, (screen.height - window.height) / 2};
}

int clampPercent(long long value) { return static_cast<int>(std::clamp(value, 0LL, 100LL)); }

}  // namespace vorlix
