// null-ping TITLE STOPFILE [FROM]: how quickly a window answers, for tools/bench-batch under Wine.
// Sends WM_NULL to the first top-level window whose title starts with TITLE, again and again,
// 5 ms apart, from when a window titled FROM exists (at once without FROM) until the file
// STOPFILE exists; then prints the round trips' 95th percentile and maximum
// in milliseconds ("null_p95_ms: X", "null_max_ms: Y", "null_count: N"), and when each round trip
// of over 50 ms began, from the first, with how long it took ("null_slow: AT+MS ...").
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "window_by_title.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: null-ping TITLE STOPFILE [FROM]\n");
    return 2;
  }
  HWND window = nullptr;
  for (int attempt = 0; attempt < 500 && !(window = tools::windowTitled(argv[1])); ++attempt)
    Sleep(20);
  if (!window) {
    std::fprintf(stderr, "null-ping: no window titled %s\n", argv[1]);
    return 1;
  }
  if (argc == 4) {
    while (!tools::windowTitled(argv[3]) && GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES)
      Sleep(1);
  }
  using Clock = std::chrono::steady_clock;
  std::vector<double> trips;
  std::string slow;
  const auto first = Clock::now();
  while (GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES) {
    const auto start = Clock::now();
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result);
    const double trip = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    trips.push_back(trip);
    if (trip > 50) {
      char note[64];
      std::snprintf(note, sizeof note, " %.0f+%.0f",
                    std::chrono::duration<double, std::milli>(start - first).count(), trip);
      slow += note;
    }
    Sleep(5);
  }
  if (trips.empty()) return 1;
  std::sort(trips.begin(), trips.end());
  const double p95 = trips[std::min(trips.size() - 1, trips.size() * 95 / 100)];
  std::printf("null_p95_ms: %.1f\nnull_max_ms: %.1f\nnull_count: %zu\nnull_slow:%s\n", p95,
              trips.back(), trips.size(), slow.c_str());
  return 0;
}
