// A batch host that holds the worker's requests and carries them over to the user interface
// thread in runs, so that a run of small files costs one cross-thread call instead of about
// fifteen a file.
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
  int row = 0;     // SetCell: the row's ticket (see RowBook)
  int target = 0;  // SetCell: a ResultColumn; SetBar: a ProgressBar
  int value = 0;   // SetBar: the position
  std::string text;
};

// The list rows that one host's AppendRow requests made, in the order asked: entry k is the
// row of ticket k, -1 where nothing took the request (the window was gone). The worker never
// waits for a row's index; the user interface thread looks its tickets up here.
using RowBook = std::vector<int>;

// The row of a ticket; -1 for a ticket the book does not hold.
int rowOfTicket(const RowBook& rows, int ticket);

// Which requests of a run have to be carried out: a status text, step text or bar position is
// not, when the same control gets another one later in the run, since nothing is painted in the
// middle of a run. Rows, cells and closes always are.
std::vector<bool> requestsToCarryOut(const std::vector<HostRequest>& run);

// Hands a run of requests to the user interface thread, which applies them in order and enters
// the row of every AppendRow in rows. Nothing is entered when the window is gone.
class RequestCarrier {
 public:
  virtual ~RequestCarrier() = default;
  virtual void carry(const std::vector<HostRequest>& requests, RowBook& rows) = 0;
  virtual void showWorkerMessage(const std::string& text) = 0;
};

class QueuedHost : public BatchHost {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds, steady
  // Held requests go over once the oldest of them has waited this long.
  static constexpr int64_t kMostHoldMs = 40;

  QueuedHost(RequestCarrier& carrier, WindowRef fileBar, Clock clock = steadyMilliseconds);
  ~QueuedHost() override;  // carries what is still held
  QueuedHost(const QueuedHost&) = delete;
  QueuedHost& operator=(const QueuedHost&) = delete;

  // A ticket that stands for the new row in this host's later calls: 0, 1, 2, ...
  int appendRow() override;
  void setCell(int row, ResultColumn column, const std::string& text) override;
  void setStatus(const std::string& text) override;
  void setStep(const std::string& text) override;
  void setBar(ProgressBar bar, int position) override;
  WindowRef fileProgressWindow() override { return fileBar_; }
  void setPosition(WindowRef window, int percent) override;
  void closeProgress() override;
  void showWorkerMessage(const std::string& text) override;

  // Carries what is held now.
  void flush();

  static int64_t steadyMilliseconds();

 private:
  void hold(HostRequest request);

  RequestCarrier& carrier_;
  WindowRef fileBar_;
  Clock clock_;
  // Carried before the worker blocks on a box, at the close of the progress window, and once
  // the oldest has waited kMostHoldMs (checked at every call: the worker calls at least once a
  // piece).
  std::vector<HostRequest> held_;
  int64_t oldestAt_ = 0;
  int tickets_ = 0;  // rows asked for so far
  RowBook rows_;     // only touched by the user interface thread while a run is carried
};

}  // namespace vorlix
