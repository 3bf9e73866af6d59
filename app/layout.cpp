#include "app/layout.h"

namespace vorlix {

Size resultListSize(Size client) {
  constexpr int kMost = 32627;
  return {clamp(client.width - 8LL, 0, kMost), clamp(client.height - 80LL, 0, kMost)};
}

}  // namespace vorlix
