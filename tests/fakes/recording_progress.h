// A progress sink for tests that keeps every position it is given.
#pragma once
#include <string>
#include <vector>

#include "engine/progress_sink.h"
#include "fakes/fake_file_source.h"

namespace vorlix::fakes {

class RecordingProgress : public ProgressSink {
 public:
  struct Position {
    WindowRef window;
    int percent;
  };
  std::vector<Position> positions;
  EventLog* log = nullptr;

  void setPosition(WindowRef window, int percent) override {
    positions.push_back({window, percent});
    if (log != nullptr) log->push_back("progress=" + std::to_string(percent));
  }
  std::vector<int> percents() const {
    std::vector<int> out;
    for (const auto& p : positions) out.push_back(p.percent);
    return out;
  }
};

}  // namespace vorlix::fakes
