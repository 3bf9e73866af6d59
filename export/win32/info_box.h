// The information box: information icon, OK only, no owner, modal to every window of the thread.
#pragma once
#include "export/notifier.h"

namespace vorlix {

class InfoBox : public Notifier {
 public:
  void inform(const std::string& text, const std::string& title) override;
};

}  // namespace vorlix
