// libFuzzer target: requestsToCarryOut against a plain reference. Input: see requests.h; the
// letters a c s t b x are AppendRow, SetCell, SetStatus, SetStep, SetBar, CloseProgress.
#include <string>
#include <vector>

#include "app/queued_host.h"
#include "requests.h"

namespace {

using vorlix::HostRequest;
using Kind = HostRequest::Kind;

enum class Control { None, Status, Step, BatchBar, FileBar };

Control controlOf(const HostRequest& request) {
  switch (request.kind) {
    case Kind::SetStatus:
      return Control::Status;
    case Kind::SetStep:
      return Control::Step;
    case Kind::SetBar:
      return request.target == static_cast<int>(vorlix::ProgressBar::Batch) ? Control::BatchBar
                                                                            : Control::FileBar;
    default:
      return Control::None;
  }
}

// A text or position is left out when its control gets another later in the run, with no close
// of the progress window in between for the progress window's own controls.
std::vector<bool> reference(const std::vector<HostRequest>& run) {
  std::vector<bool> carried(run.size(), true);
  for (size_t i = 0; i < run.size(); ++i) {
    const Control control = controlOf(run[i]);
    if (control == Control::None) continue;
    for (size_t j = i + 1; j < run.size(); ++j) {
      if (run[j].kind == Kind::CloseProgress && control != Control::Status) break;
      if (controlOf(run[j]) == control) {
        carried[i] = false;
        break;
      }
    }
  }
  return carried;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<HostRequest> run;
  vorlix::fuzz::forEachStep(data, size, "acstbx", [&run](vorlix::fuzz::Step step) {
    const int argument = step.argument;
    const std::string text(1, static_cast<char>(step.argument));
    switch (step.letter) {
      case 'a':
        run.push_back({Kind::AppendRow, 0, 0, 0, {}});
        break;
      case 'c':
        run.push_back({Kind::SetCell, argument, argument % vorlix::kResultColumnCount, 0, text});
        break;
      case 's':
        run.push_back({Kind::SetStatus, 0, 0, 0, text});
        break;
      case 't':
        run.push_back({Kind::SetStep, 0, 0, 0, text});
        break;
      case 'b':
        run.push_back({Kind::SetBar, 0, argument & 1, argument >> 1, {}});
        break;
      case 'x':
        run.push_back({Kind::CloseProgress, 0, 0, 0, {}});
        break;
    }
  });
  vorlix::fuzz::check(vorlix::requestsToCarryOut(run) == reference(run));
  return 0;
}
