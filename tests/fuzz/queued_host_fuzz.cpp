// libFuzzer target: QueuedHost driven by a script, with a fake carrier that checks every request
// arrives once and in order, and that each ticket finds the row its AppendRow made.
// Input: see requests.h; the letters are
//   a appendRow          c setCell (argument: which ticket and column)
//   s setStatus          t setStep          b setBar          p setPosition (file bar or other)
//   x closeProgress      m showWorkerMessage    f flush       e end
//   w the clock goes on by the argument in ms                 g the window goes, or comes back
//   o another host adds a row to the list
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/queued_host.h"
#include "requests.h"

namespace {

using vorlix::HostRequest;
using vorlix::fuzz::check;
using Kind = HostRequest::Kind;

constexpr vorlix::WindowRef kFileBar = 7;

// What the worker asked for, as the carrier must see it: a request, or a box.
struct Event {
  HostRequest request;
  bool box;
  int64_t at;  // the clock when it was asked for
};

bool same(const HostRequest& a, const HostRequest& b) {
  return a.kind == b.kind && a.row == b.row && a.target == b.target && a.value == b.value &&
         a.text == b.text;
}

class CheckingCarrier : public vorlix::RequestCarrier {
 public:
  explicit CheckingCarrier(const std::vector<Event>& expected) : expected_(expected) {}

  void carry(vorlix::HostRun requests, bool wait) override {
    if (requests.empty()) {
      check(wait);  // an empty run only waits
      return;
    }
    for (const HostRequest& request : requests) {
      arrive(request, false);
      if (request.kind == Kind::AppendRow) {
        rowOfTicket_.push_back(gone ? -1 : listRows);
        if (!gone) vorlix::enterRow(rows, request.row, listRows++);
      } else if (request.kind == Kind::SetCell && !gone) {
        const int ticket = request.row;
        const bool known = ticket >= 0 && ticket < static_cast<int>(rowOfTicket_.size());
        check(vorlix::rowOfTicket(rows, ticket) == (known ? rowOfTicket_[ticket] : -1));
      }
    }
  }
  void showWorkerMessage(const std::string& text) override {
    arrive({Kind::SetStatus, 0, 0, 0, text}, true);
  }

  size_t arrived() const { return arrived_; }

  bool gone = false;  // the window is gone: runs are taken, nothing is done
  int listRows = 0;   // rows in the list, this host's and others'

 private:
  void arrive(const HostRequest& request, bool box) {
    check(arrived_ < expected_.size());
    const Event& next = expected_[arrived_++];
    check(next.box == box && same(next.request, request));
  }

  const std::vector<Event>& expected_;
  size_t arrived_ = 0;
  std::vector<int> rowOfTicket_;  // by ticket: the row made for it, -1 where the window was gone
  vorlix::RowBook rows;           // as the user interface thread keeps it for the batch
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<Event> expected;
  CheckingCarrier carrier(expected);
  int64_t now = 0;
  int tickets = 0;
  {
    vorlix::QueuedHost host(carrier, kFileBar, [&now] { return now; });
    const auto ask = [&](HostRequest request, bool box = false) {
      expected.push_back({std::move(request), box, now});
    };
    // A position a bar was last sent is not sent again.
    std::optional<int> barAt[2];
    const auto askBar = [&](int bar, int position) {
      if (barAt[bar] == position) return;
      barAt[bar] = position;
      ask({Kind::SetBar, 0, bar, position, {}});
    };
    // Whatever waited kMostHoldMs has gone over; after a flush, a box or a close, all has.
    const auto checkHeld = [&](bool all) {
      const size_t held = expected.size() - carrier.arrived();
      check(held == 0 || (!all && now - expected[carrier.arrived()].at < host.kMostHoldMs));
    };
    vorlix::fuzz::forEachStep(data, size, "acstbpxmfewgo", [&](vorlix::fuzz::Step step) {
      const int argument = step.argument;
      const std::string text(1, static_cast<char>(step.argument));
      switch (step.letter) {
        case 'a':
          ask({Kind::AppendRow, tickets, 0, 0, {}});
          check(host.appendRow() == tickets++);
          checkHeld(false);
          break;
        case 'c': {
          // Mostly a recent ticket; now and then one not given yet, or a negative one.
          int ticket = tickets == 0 ? argument : tickets - 1 - argument % tickets;
          if (argument >= 0xF8) ticket = 0xF7 - argument;
          if (argument >= 0xF0 && argument < 0xF8) ticket = tickets + argument - 0xF0;
          const auto column = static_cast<vorlix::ResultColumn>(argument % 6);
          ask({Kind::SetCell, ticket, static_cast<int>(column), 0, text});
          host.setCell(ticket, column, text);
          checkHeld(false);
          break;
        }
        case 's':
          // The status text that repeats the step just asked for, still held, goes with it.
          if (!expected.empty() && expected.size() > carrier.arrived() && !expected.back().box &&
              expected.back().request.kind == Kind::SetStep && expected.back().request.text == text)
            expected.back().request.kind = Kind::SetStepAndStatus;
          else
            ask({Kind::SetStatus, 0, 0, 0, text});
          host.setStatus(text);
          checkHeld(false);
          break;
        case 't':
          ask({Kind::SetStep, 0, 0, 0, text});
          host.setStep(text);
          checkHeld(false);
          break;
        case 'b':
          askBar(argument & 1, argument >> 1);
          host.setBar(static_cast<vorlix::ProgressBar>(argument & 1), argument >> 1);
          checkHeld(false);
          break;
        case 'p':
          // Only the file bar's positions are asked for; another window's go nowhere.
          check(host.fileProgressWindow() == kFileBar);
          if (argument & 1) {
            askBar(1, argument >> 1);
            host.setPosition(kFileBar, argument >> 1);
            checkHeld(false);
          } else {
            host.setPosition(kFileBar + 1, argument >> 1);
          }
          break;
        case 'x':
          ask({Kind::CloseProgress, 0, 0, 0, {}});
          host.closeProgress();
          checkHeld(true);
          break;
        case 'm':
          ask({Kind::SetStatus, 0, 0, 0, text}, true);
          host.showWorkerMessage(text);
          checkHeld(true);
          break;
        case 'f':
          host.flush();
          checkHeld(true);
          break;
        case 'e':
          ask({Kind::BatchEnded, 0, 0, 0, {}});
          host.end();
          checkHeld(true);
          break;
        case 'w':
          now += argument;
          break;
        case 'g':
          carrier.gone = !carrier.gone;
          break;
        case 'o':
          ++carrier.listRows;
          break;
      }
    });
  }
  // The host carries what it still held as it goes.
  check(carrier.arrived() == expected.size());
  return 0;
}
