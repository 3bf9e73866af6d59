#include "base/geometry.h"

#include <algorithm>

namespace vorlix {

int atDpi(int length, int dpi) {
  const long long product = static_cast<long long>(length) * dpi;
  const long long half = kLayoutDpi / 2;
  return static_cast<int>((product >= 0 ? product + half : product - half) / kLayoutDpi);
}

Size atDpi(Size size, int dpi) { return {atDpi(size.width, dpi), atDpi(size.height, dpi)}; }

Point atDpi(Point point, int dpi) { return {atDpi(point.x, dpi), atDpi(point.y, dpi)}; }

std::vector<int> advancesAtDpi(const std::vector<int>& edgesAt96, int dpi) {
  std::vector<int> advances;
  advances.reserve(edgesAt96.size());
  int left = 0;
  for (const int edge : edgesAt96) {
    const int right = atDpi(edge, dpi);
    advances.push_back(right - left);
    left = right;
  }
  return advances;
}

Point centredOn(Size screen, Size window) {
  return {(screen.width - window.width) / 2, (screen.height - window.height) / 2};
}

int clampPercent(long long value) { return static_cast<int>(std::clamp(value, 0LL, 100LL)); }

}  // namespace vorlix
