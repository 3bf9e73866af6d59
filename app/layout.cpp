#include "app/layout.h"

namespace vorlix {

Point centredOn(Size screen, Size window) {
  return {(screen.width - window.width) / 2, (screen.height - window.height) / 2};
}

Size resultListSize(Size client) {
  auto clamp = [](int v) { return v < 0 ? 0 : (v > 32627 ? 32627 : v); };
  return {clamp(client.width - 8), clamp(client.height - 80)};
}

int clampPercent(long long value) {
  return value < 0 ? 0 : (value > 100 ? 100 : static_cast<int>(value));
}

}  // namespace vorlix
