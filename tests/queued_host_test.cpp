#include "engine/queued_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/batch.h"
#include "engine/builtin_provider.h"
#include "fakes/fake_batch_host.h"
#include "fakes/fake_file_system.h"

namespace vorlix {
namespace {

using fakes::FakeBatchHost;
using Kind = HostRequest::Kind;

// Plays every run into a recording host, as the user interface thread would, and notes the
// length of each run.
class ReplayCarrier : public RequestCarrier {
 public:
  explicit ReplayCarrier(FakeBatchHost& into) : into_(into) {}
  int carry(const std::vector<HostRequest>& requests) override {
    runs.push_back(requests.size());
    if (gone) return -1;
    int row = -1;
    for (const HostRequest& r : requests) {
      row = -1;
      switch (r.kind) {
        case Kind::AppendRow: row = into_.appendRow(); break;
        case Kind::SetCell: into_.setCell(r.row, static_cast<ResultColumn>(r.target), r.text); break;
        case Kind::SetStatus: into_.setStatus(r.text); break;
        case Kind::SetStep: into_.setStep(r.text); break;
        case Kind::SetBar: into_.setBar(static_cast<ProgressBar>(r.target), r.value); break;
        case Kind::CloseProgress: into_.closeProgress(); break;
      }
    }
    return row;
  }
  void showWorkerMessage(const std::string& text) override { into_.showWorkerMessage(text); }

  std::vector<size_t> runs;
  bool gone = false;

 private:
  FakeBatchHost& into_;
};

class QueuedHostTest : public ::testing::Test {
 protected:
  FakeBatchHost shown;  // what the user interface thread carried out
  ReplayCarrier carrier{shown};
  int64_t now = 0;
  QueuedHost::Clock clock = [this] { return now; };
};

TEST_F(QueuedHostTest, BatchGoesOverInOrderInOneRunAFile) {
  fakes::FakeFileSystem files;
  files.add("C:\\a", "abc");
  files.add("C:\\b");
  files.add("C:\\c", std::string(4194304, 'c'));
  const std::string list = "C:\\a\r\nC:\\gone\r\nC:\\b\r\nC:\\c";
  BuiltinProvider provider;
  FakeBatchHost direct;
  fingerprintBatch(list, BatchServices{files, provider, direct, gbkLeadByte});
  {
    QueuedHost host(carrier, FakeBatchHost::kFileBar, clock);
    fingerprintBatch(list, BatchServices{files, provider, host, gbkLeadByte});
  }
  // The provider's positions reach the file bar the same way as the worker's own.
  std::vector<std::string> expected = direct.calls;
  for (std::string& call : expected) {
    if (call.rfind("setPosition fileBar ", 0) == 0) call = "setBar File " + call.substr(20);
  }
  EXPECT_EQ(shown.calls, expected);
  EXPECT_EQ(shown.table, direct.table);
  // A run up to each new row, one that closes the progress window, the held "检测完成".
  ASSERT_EQ(carrier.runs.size(), 5u);
  EXPECT_EQ(carrier.runs[0], 2u);  // batchProgress and the row
  EXPECT_EQ(carrier.runs.back(), 1u);
}

TEST_F(QueuedHostTest, HeldRequestsGoOverOnceTheOldestHasWaited) {
  QueuedHost host(carrier, FakeBatchHost::kFileBar, clock);
  host.setStep("a");
  now = QueuedHost::kMostHoldMs - 1;
  host.setBar(ProgressBar::File, 10);
  EXPECT_TRUE(shown.calls.empty());
  now = QueuedHost::kMostHoldMs;
  host.setPosition(FakeBatchHost::kFileBar, 20);
  EXPECT_EQ(shown.calls,
            (std::vector<std::string>{"setStep a", "setBar File 10", "setBar File 20"}));
  now += QueuedHost::kMostHoldMs - 1;  // the wait counts from the oldest request held now
  host.setStatus("b");
  EXPECT_EQ(shown.calls.size(), 3u);
}

TEST_F(QueuedHostTest, BoxAndCloseComeAfterWhatWasAskedBeforeThem) {
  QueuedHost host(carrier, FakeBatchHost::kFileBar, clock);
  host.setStatus("before box");
  host.showWorkerMessage("box");
  host.setStep("before close");
  host.closeProgress();
  EXPECT_EQ(shown.calls, (std::vector<std::string>{"setStatus before box", "showWorkerMessage box",
                                                   "setStep before close", "closeProgress"}));
}

TEST_F(QueuedHostTest, GoneWindowTakesNothingAndTheWorkerGoesOn) {
  carrier.gone = true;
  QueuedHost host(carrier, FakeBatchHost::kFileBar, clock);
  EXPECT_EQ(host.appendRow(), -1);
  host.setCell(-1, ResultColumn::Name, "x");
  host.closeProgress();
  EXPECT_EQ(host.appendRow(), -1);
  EXPECT_TRUE(shown.calls.empty());
}

}  // namespace
}  // namespace vorlix
