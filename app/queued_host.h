// A batch host that holds the worker's requests and carries them over to the user interface
// thread in runs, so that a run of small files costs one cross-thread call instead of about
// fifteen a file.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/batch_host.h"
#include "engine/file_path.h"

namespace vorlix {

struct HostRequest {
  // SetStepAndStatus: one text for the step label and the status pane, which the worker sets
  // one after the other. BatchEnded: the worker is done; nothing of its batch follows.
  enum class Kind {
    AppendRow,
    SetCell,
    SetExactPath,
    SetStatus,
    SetStep,
    SetStepAndStatus,
    SetBar,
    CloseProgress,
    BatchEnded
  };
  Kind kind;
  int row = 0;     // AppendRow, SetCell, SetExactPath: the row's ticket (see RowBook)
  int target = 0;  // SetCell: a ResultColumn; SetBar: a ProgressBar
  int value = 0;   // SetBar: the position
  std::string text;
  // SetExactPath: the path as the system spells it; its string alone costs the worker less than
  // a whole path with its parts.
  FilePath::string_type path = {};
};
using HostRun = std::vector<HostRequest>;

// The list rows that one batch's AppendRow requests made: entry k is the row of ticket k, -1
// where no row was made for it (its run was lost). The worker never waits for a row's index; the
// user interface thread enters and looks up its tickets here.
using RowBook = std::vector<int>;

// The row of a ticket; -1 for a ticket the book does not hold.
int rowOfTicket(const RowBook& rows, int ticket);
// Enters the row made for a ticket.
void enterRow(RowBook& rows, int ticket, int row);

// Which requests of a run have to be carried out: a status text, step text or bar position is
// not, when the same control gets another one later in the run, since nothing is painted in the
// middle of a run (a step-and-status text, when both get one). Rows, cells and closes always
// are.
std::vector<bool> requestsToCarryOut(const std::vector<HostRequest>& run);

// Hands a run of requests to the user interface thread, which applies the runs in order; with
// wait, returns once it has applied this one and all before it (the run may then be empty). A
// run that nothing takes (the window is gone) is dropped.
class RequestCarrier {
 public:
  virtual ~RequestCarrier() = default;
  virtual void carry(HostRun run, bool wait) = 0;
  virtual void showWorkerMessage(const std::string& text) = 0;
};

class QueuedHost : public BatchHost {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds, steady
  // Held requests go over once the oldest of them has waited this long.
  static constexpr int64_t kMostHoldMs = 100;

  QueuedHost(RequestCarrier& carrier, WindowRef fileBar, Clock clock = steadyMilliseconds);
  ~QueuedHost() override;  // carries what is still held (the carrier must outlive the host)
  QueuedHost(const QueuedHost&) = delete;
  QueuedHost& operator=(const QueuedHost&) = delete;

  // A ticket that stands for the new row in this host's later calls: 0, 1, 2, ...
  int appendRow() override;
  void setCell(int row, ResultColumn column, std::string text) override;
  void setExactPath(int row, const FilePath& path) override;
  // The same text as the step just asked for goes with it, once.
  void setStatus(std::string text) override;
  void setStep(std::string text) override;
  // A position the bar already has is not sent again.
  void setBar(ProgressBar bar, int position) override;
  WindowRef fileProgressWindow() override { return fileBar_; }
  void setPosition(WindowRef window, int percent) override;
  void closeProgress() override;
  void showWorkerMessage(const std::string& text) override;

  // Carries what is held now, and waits until it has been carried out.
  void flush();
  // The worker is done: what is held goes over with the end of the batch.
  void end();

  static int64_t steadyMilliseconds();

 private:
  void hold(HostRequest request);
  void carry(bool wait);
  // Every call of the worker looks at the clock, those that send nothing too.
  void goOverIfDue();

  RequestCarrier& carrier_;
  WindowRef fileBar_;
  Clock clock_;
  // Carried once the oldest has waited kMostHoldMs (checked at every call: the worker calls at
  // least once a piece), without waiting for it; and, waiting until all is carried out, before
  // the worker blocks on a box, at the close of the progress window and at the end.
  HostRun held_;
  int64_t oldestAt_ = 0;
  int tickets_ = 0;              // rows asked for so far
  bool unwaited_ = false;        // runs have gone over since the last wait
  std::optional<int> barAt_[2];  // the position each bar was last sent
};

}  // namespace vorlix
