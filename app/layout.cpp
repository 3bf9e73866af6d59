#include "app/layout.h"

#include <algorithm>

namespace vorlix {

Size resultListSize(Size client) {
  constexpr long long kMost = 32627;
  // In 64 bits, so that no client size can wrap below 0.
  return {static_cast<int>(std::clamp(client.width - 8LL, 0LL, kMost)),
          static_cast<int>(std::clamp(client.height - 80LL, 0LL, kMost))};
}

}  // namespace vorlix
