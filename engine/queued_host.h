// A batch host that holds the worker's requests and carries them over to the user interface
// thread in runs, so that a small file costs one cross-thread call instead of about fifteen.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/batch_host.h"

namespace vorlix {

struct HostRequest {
  enum class Kind { AppendRow, SetCell, SetStatus, SetStep, SetBar, CloseProgress };
  Kind kind;
  int row = 0;     // SetCell
  int target = 0;  // SetCell: a ResultColumn; SetBar: a ProgressBar
  int value = 0;   // SetBar: the position
  std::string text;
};

// Hands a run of requests to the user interface thread, which applies them in order.
class RequestCarrier {
public:
  virtual ~RequestCarrier() = default;
  // The new row's index when the run ends in AppendRow; -1 otherwise, or when nothing took
  // the run (the window is gone).
  virtual int carry(const std::vector<HostRequest>& requests) = 0;
  virtual void showWorkerMessage(const std::string& text) = 0;
};

class QueuedHost : public BatchHost {
public:
  using Clock = std::function<int64_t()>;  // milliseconds, steady
  // Held requests go over once the oldest of them has waited this long.
  static constexpr int64_t kMostHoldMs = 8;

  QueuedHost(RequestCarrier& carrier, WindowRef fileBar, Clock clock = steadyMilliseconds);
  ~QueuedHost() override;  // carries what is still held
  QueuedHost(const QueuedHost&) = delete;
  QueuedHost& operator=(const QueuedHost&) = delete;

  int appendRow() override;
  void setCell(int row, ResultColumn column, const std::string& text) override;
  void setStatus(const std::string& text) override;
  void setStep(const std::string& text) override;
  void setBar(ProgressBar bar, int position) override;
  WindowRef fileProgressWindow() override { return fileBar_; }
  void setPosition(WindowRef window, int percent) override;
  void closeProgress() override;
  void showWorkerMessage(const std::string& text) override;

  // Carries what is held now; the new row's index when that ends in AppendRow, else -1.
  int flush();

  static int64_t steadyMilliseconds();

private:
  void hold(HostRequest request);

  RequestCarrier& carrier_;
  WindowRef fileBar_;
  Clock clock_;
  // Carried when an answer is needed (appendRow), before the worker blocks on a box, at the
  // close of the progress window, and once the oldest has waited kMostHoldMs (checked at every
  // call: the worker calls at least once a piece).
  std::vector<HostRequest> held_;
  int64_t oldestAt_ = 0;
};

}  // namespace vorlix
