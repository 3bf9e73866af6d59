// Where a file hash reports how far it has come.
#pragma once
#include <cstdint>

namespace vorlix {

// An opaque window reference as the platform layer hands it out; 0 means "no window".
using WindowRef = std::uintptr_t;

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // The platform's set-position message for a progress bar; the bar clamps it to 0..100 itself.
  virtual void setPosition(WindowRef window, int percent) = 0;
};

}  // namespace vorlix
