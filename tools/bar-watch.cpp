// bar-watch TITLE STOPFILE: how long a batch's progress bars stand still, for tools/bench-batch
// under Wine. Waits for a top-level window whose title starts with TITLE (the progress window),
// then asks its two bars for their positions (PBM_GETPOS) every 2 ms until the window is gone or
// the file STOPFILE exists. Prints the longest time in milliseconds in which neither bar moved, the
// window's first showing and its going counted as moves ("bars_still_max_ms: X"), and how many
// moves and samples there were ("bars_moves: N", "bars_samples: M").
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "window_by_title.h"

namespace {

// The bars' control ids in the progress window.
constexpr int kBatchBarId = 102, kFileBarId = 103;

bool stopped(const char* stopFile) {
  return GetFileAttributesA(stopFile) != INVALID_FILE_ATTRIBUTES;
}

// The bar's position, or -1 when it does not answer within a second.
long positionOf(HWND bar) {
  DWORD_PTR position = 0;
  if (!SendMessageTimeoutA(bar, PBM_GETPOS, 0, 0, SMTO_NORMAL, 1000, &position)) return -1;
  return static_cast<long>(position);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bar-watch TITLE STOPFILE\n");
    return 2;
  }
  HWND window = nullptr;
  while (!(window = tools::windowTitled(argv[1])) && !stopped(argv[2])) Sleep(1);
  if (!window) {
    std::fprintf(stderr, "bar-watch: no window titled %s\n", argv[1]);
    return 1;
  }
  const HWND batchBar = GetDlgItem(window, kBatchBarId);
  const HWND fileBar = GetDlgItem(window, kFileBarId);
  using Clock = std::chrono::steady_clock;
  auto lastMove = Clock::now();
  double longest = 0;
  long batch = -1, file = -1;
  int moves = 0, samples = 0;
  const auto moved = [&](Clock::time_point now) {
    longest = std::max(longest, std::chrono::duration<double, std::milli>(now - lastMove).count());
    lastMove = now;
  };
  while (IsWindow(window) && !stopped(argv[2])) {
    const long nowBatch = positionOf(batchBar), nowFile = positionOf(fileBar);
    const auto now = Clock::now();
    ++samples;
    if (nowBatch >= 0 && nowFile >= 0 && (nowBatch != batch || nowFile != file)) {
      if (batch >= 0) ++moves;
      moved(now);
      batch = nowBatch;
      file = nowFile;
    }
    Sleep(2);
  }
  moved(Clock::now());
  std::printf("bars_still_max_ms: %.1f\nbars_moves: %d\nbars_samples: %d\n", longest, moves,
              samples);
  return 0;
}
