#include "app/layout.h"

#include <algorithm>

namespace vorlix {

Size resultListSize(Size client, int dpi, int statusTop) {
  constexpr long long kMost = 32627;
  const Size margins = atDpi(MainLayout::kListMargins, dpi);
  const long long room = statusTop - 1LL * atDpi(MainLayout::kListAt.y, dpi);
  // In 64 bits, so that no client size can wrap below 0.
  return {static_cast<int>(std::clamp(client.width - 1LL * margins.width, 0LL, kMost)),
          static_cast<int>(
              std::clamp(std::min(client.height - 1LL * margins.height, room), 0LL, kMost))};
}

}  // namespace vorlix
