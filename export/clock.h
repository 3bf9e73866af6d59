// The current local time, as the log file's name needs it.
#pragma once
#include "base/vocabulary.h"

namespace vorlix {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() = 0;  // to the second
};

}  // namespace vorlix
