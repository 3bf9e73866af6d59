#include "base/geometry.h"

namespace vorlix {

Point centredOn(Size screen, Size window) {
  return {(screen.width - window.width) / 2, (screen.height - window.height) / 2};
}

int clamp(long long value, int low, int high) {
  return value < low ? low : (value > high ? high : static_cast<int>(value));
}

int clampPercent(long long value) { return clamp(value, 0, 100); }

}  // namespace vorlix
