#include "app/queued_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/batch.h"
#include "engine/builtin_provider.h"
#include "fakes/fake_batch_host.h"
#include "fakes/fake_file_system.h"
#include "support/members.h"

namespace vorlix {
namespace {

using fakes::FakeBatchHost;
using Kind = HostRequest::Kind;

// Plays every run into a recording host, as the user interface thread would, and notes the
// length of each run.
class ReplayCarrier : public RequestCarrier {
 public:
  explicit ReplayCarrier(FakeBatchHost& into) : into_(into) {}
  void carry(HostRun requests, bool wait) override {
    if (requests.empty()) {
      EXPECT_TRUE(wait) << "an empty run only waits";
      return;
    }
    runs.push_back(requests.size());
    waits.push_back(wait);
    if (gone) return;
    for (const HostRequest& r : requests) {
      switch (r.kind) {
        case Kind::AppendRow:
          enterRow(rows, r.row, into_.appendRow());
          break;
        case Kind::SetCell:  // as in the list, a row it does not hold takes nothing
          if (const int row = rowOfTicket(rows, r.row); row >= 0)
            into_.setCell(row, static_cast<ResultColumn>(r.target), r.text);
          break;
        case Kind::SetStatus:
          into_.setStatus(r.text);
          break;
        case Kind::SetStep:
          into_.setStep(r.text);
          break;
        case Kind::SetStepAndStatus:
          into_.setStep(r.text);
          into_.setStatus(r.text);
          break;
        case Kind::SetExactPath:
          if (const int row = rowOfTicket(rows, r.row); row >= 0)
            into_.setExactPath(row, FilePath(r.path));
          break;
        case Kind::SetBar:
          into_.setBar(static_cast<ProgressBar>(r.target), r.value);
          break;
        case Kind::CloseProgress:
          into_.closeProgress();
          break;
        case Kind::BatchEnded:
          ++ended;
          break;
      }
    }
  }
  void showWorkerMessage(const std::string& text) override { into_.showWorkerMessage(text); }

  std::vector<size_t> runs;
  std::vector<bool> waits;
  bool gone = false;
  int ended = 0;
  RowBook rows;  // kept by the user interface thread for the batch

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
  fingerprintBatch(test::listOf(list), BatchServices{files, provider, direct, gbkLeadByte});
  {
    QueuedHost host(carrier, FakeBatchHost::kFileBar, clock);
    fingerprintBatch(test::listOf(list), BatchServices{files, provider, host, gbkLeadByte});
    host.end();
  }
  // The provider's positions reach the file bar the same way as the worker's own, and a position
  // the bar has already is not sent again.
  std::vector<std::string> expected;
  std::string lastBar[2];
  for (std::string call : direct.calls) {
    if (call.rfind("setPosition fileBar ", 0) == 0) call = "setBar File " + call.substr(20);
    if (call.rfind("setBar ", 0) == 0) {
      std::string& last = lastBar[call.rfind("setBar File", 0) == 0];
      if (call == last) continue;
      last = call;
    }
    expected.push_back(call);
  }
  EXPECT_EQ(shown.calls, expected);
  EXPECT_EQ(shown.table, direct.table);
  EXPECT_EQ(shown.exactPaths, direct.exactPaths);
  // The clock stands still: one run up to the close of the progress window, then the held
  // "检测完成" with the end of the batch. Nothing waited for a row's index.
  ASSERT_EQ(carrier.runs.size(), 2u);
  EXPECT_EQ(carrier.runs[1], 2u);
  EXPECT_EQ(carrier.waits, (std::vector<bool>{true, true})) << "the close and the end wait";
  EXPECT_EQ(carrier.ended, 1);
}

TEST_F(QueuedHostTest, OverlappingHostsFindTheirOwnRows) {
  ReplayCarrier other(shown);
  QueuedHost a(carrier, FakeBatchHost::kFileBar, clock);
  QueuedHost b(other, FakeBatchHost::kFileBar, clock);
  const int first = a.appendRow();
  a.flush();
  const int second = b.appendRow();
  b.setCell(second, ResultColumn::Name, "b");
  b.flush();
  a.setCell(first, ResultColumn::Name, "a");
  a.appendRow();
  a.setCell(first + 1, ResultColumn::Name, "a2");
  a.flush();
  ASSERT_EQ(shown.table.size(), 3u);
  EXPECT_EQ(shown.table[0][0], "a");
  EXPECT_EQ(shown.table[1][0], "b");
  EXPECT_EQ(shown.table[2][0], "a2");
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
  EXPECT_EQ(carrier.waits, std::vector<bool>{false}) << "the worker goes on meanwhile";
  now += QueuedHost::kMostHoldMs - 1;  // the wait counts from the oldest request held now
  host.setStatus("b");
  EXPECT_EQ(shown.calls.size(), 3u);
}

// A call that sends nothing (a position the bar has, a status text that goes with its step) still
// lets what waits go over in time.
TEST_F(QueuedHostTest, CallsThatSendNothingStillLetHeldRequestsGoOver) {
  QueuedHost host(carrier, FakeBatchHost::kFileBar, clock);
  host.setBar(ProgressBar::File, 10);
  host.setStep("s");
  now = QueuedHost::kMostHoldMs;
  host.setBar(ProgressBar::File, 10);
  EXPECT_EQ(shown.calls, (std::vector<std::string>{"setBar File 10", "setStep s"}));
  host.setStep("t");
  now += QueuedHost::kMostHoldMs;
  host.setStatus("t");
  EXPECT_EQ(shown.calls,
            (std::vector<std::string>{"setBar File 10", "setStep s", "setStep t", "setStatus t"}));
  EXPECT_EQ(carrier.runs.size(), 2u);
}

TEST_F(QueuedHostTest, ARowWhoseRequestEndsARunIsFoundByItsTicket) {
  QueuedHost host(carrier, FakeBatchHost::kFileBar, clock);
  host.setStatus("a");
  now = QueuedHost::kMostHoldMs;
  const int row = host.appendRow();  // the held run goes over with this request
  ASSERT_EQ(carrier.runs.size(), 1u);
  host.setCell(row, ResultColumn::Name, "n");
  host.flush();
  ASSERT_EQ(shown.table.size(), 1u);
  EXPECT_EQ(shown.table[0][0], "n");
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
  const int lost = host.appendRow();
  host.setCell(lost, ResultColumn::Name, "x");
  host.closeProgress();
  EXPECT_TRUE(shown.calls.empty());
  // Should a run be taken again, its tickets still find their own rows, not the lost one's.
  carrier.gone = false;
  const int kept = host.appendRow();
  host.setCell(kept, ResultColumn::Name, "y");
  host.setCell(lost, ResultColumn::Name, "x");
  host.flush();
  EXPECT_EQ(shown.calls, (std::vector<std::string>{"appendRow -> 0", "setCell 0 Name y"}));
}

TEST(RequestsToCarryOut, OnlyTheLastTextOrPositionOfEachControlInARun) {
  using R = HostRequest;
  const auto bar = [](ProgressBar which, int at) { return R{Kind::SetBar, 0, int(which), at, {}}; };
  const auto text = [](Kind kind, const char* t) { return R{kind, 0, 0, 0, t}; };
  const R row{Kind::AppendRow, 0, 0, 0, {}};
  const R cell{Kind::SetCell, 0, 1, 0, "m"};
  const R close{Kind::CloseProgress, 0, 0, 0, {}};
  struct Case {
    const char* what;
    std::vector<HostRequest> run;
    std::vector<bool> carried;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"rows and cells always", {row, cell, row, cell}, {true, true, true, true}},
      {"one file's steps",
       {text(Kind::SetStep, "md5"), text(Kind::SetStatus, "md5"), bar(ProgressBar::File, 150), cell,
        bar(ProgressBar::File, 0), text(Kind::SetStep, "sha1"), text(Kind::SetStatus, "sha1"),
        bar(ProgressBar::File, 100), bar(ProgressBar::Batch, 50), row},
       {false, false, false, true, false, true, true, true, true, true}},
      {"the two bars apart",
       {bar(ProgressBar::Batch, 1), bar(ProgressBar::File, 2), bar(ProgressBar::Batch, 3)},
       {false, true, true}},
      {"a close ends the progress window's requests, not the status bar's",
       {bar(ProgressBar::File, 1), text(Kind::SetStep, "a"), text(Kind::SetStatus, "a"), close,
        bar(ProgressBar::File, 2), text(Kind::SetStep, "b"), text(Kind::SetStatus, "b")},
       {true, true, false, true, true, true, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(requestsToCarryOut(c.run), c.carried) << c.what;
}

}  // namespace
}  // namespace vorlix
