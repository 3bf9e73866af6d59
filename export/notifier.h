// The information box of the user interface thread.
#pragma once
#include <string>

namespace vorlix {

class Notifier {
 public:
  virtual ~Notifier() = default;
  // Information icon, OK only, no owner, modal to all of the program's windows; returns once
  // closed.
  virtual void inform(const std::string& text, const std::string& title) = 0;
};

}  // namespace vorlix
