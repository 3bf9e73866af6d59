// worker-alone [--calls] LISTFILE: one batch of the real worker over the paths in LISTFILE (one a
// line), with a host that shows nothing: no window, no cross-thread calls. Prints the seconds it
// took and the number of rows that got every digest. For tools/bench-batch, under Wine: what a
// batch costs in file system calls and hashing alone.
// With --calls, each call the worker and its opener make of the file system is timed too, and
// the microseconds per file that each kind of call took, on which thread, are printed after.
#include <windows.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/win32/wide_text.h"
#include "engine/batch.h"
#include "engine/win32/win32_file_system.h"

namespace {

using namespace vorlix;
using Clock = std::chrono::steady_clock;

class SilentHost : public BatchHost {
 public:
  void report(BatchReport report) override {
    if (std::holds_alternative<FileListed>(report)) ++rows;
    if (const auto* read = std::get_if<FileRead>(&report))
      if (read->digests.size() == kShownKindCount) ++done;
    if (const auto* failure = std::get_if<Failure>(&report))
      std::fprintf(stderr, "worker-alone: %s\n", failure->text.c_str());
  }
  int rows = 0;
  int done = 0;
};

// The time each kind of file system call took, summed, by the thread that made it: the worker's
// own or another (its opener).
class CallTimes {
 public:
  enum Call { kOpen, kEntry, kLength, kRead, kClose, kEntryByPath, kCalls };

  explicit CallTimes(std::thread::id worker) : worker_(worker) {}

  template <class F>
  auto timed(Call call, F f) {
    const auto start = Clock::now();
    auto result = f();
    add(call, Clock::now() - start);
    return result;
  }
  void add(Call call, Clock::duration took) {
    Sum& sum = sums_[std::this_thread::get_id() == worker_][call];
    sum.nanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(took).count();
    ++sum.count;
  }
  void print(std::size_t files) const {
    static const char* const kNames[kCalls] = {"open", "entry", "length",
                                               "read", "close", "entry by path"};
    for (const bool onWorker : {false, true}) {
      for (int call = 0; call < kCalls; ++call) {
        const Sum& sum = sums_[onWorker][call];
        if (sum.count == 0) continue;
        std::printf("call: %-8s %-14s %6.2f per file %8.2f us per file\n",
                    onWorker ? "worker" : "opener", kNames[call],
                    static_cast<double>(sum.count) / static_cast<double>(files),
                    static_cast<double>(sum.nanoseconds) / 1e3 / static_cast<double>(files));
      }
    }
  }

 private:
  struct Sum {
    std::atomic<long long> nanoseconds{0};
    std::atomic<long long> count{0};
  };
  std::thread::id worker_;
  std::array<std::array<Sum, kCalls>, 2> sums_;  // [on the worker][call]
};

class TimedSource : public FileSource {
 public:
  TimedSource(std::unique_ptr<FileSource> inner, CallTimes& times)
      : inner_(std::move(inner)), times_(times) {}
  bool open(const FilePath& path) override {
    return times_.timed(CallTimes::kOpen, [&] { return inner_->open(path); });
  }
  FileEntry entry() override {
    return times_.timed(CallTimes::kEntry, [&] { return inner_->entry(); });
  }
  std::optional<uint64_t> length() override {
    return times_.timed(CallTimes::kLength, [&] { return inner_->length(); });
  }
  size_t read(uint8_t* into, size_t max) override {
    return times_.timed(CallTimes::kRead, [&] { return inner_->read(into, max); });
  }
  void close() override {
    times_.timed(CallTimes::kClose, [&] {
      inner_->close();
      return 0;
    });
  }

 private:
  std::unique_ptr<FileSource> inner_;
  CallTimes& times_;
};

class TimedFileSystem : public FileSystem {
 public:
  TimedFileSystem(FileSystem& inner, CallTimes& times) : inner_(inner), times_(times) {}
  FileEntry entry(const FilePath& path) override {
    return times_.timed(CallTimes::kEntryByPath, [&] { return inner_.entry(path); });
  }
  std::unique_ptr<FileSource> newSource() override {
    return std::make_unique<TimedSource>(inner_.newSource(), times_);
  }

 private:
  FileSystem& inner_;
  CallTimes& times_;
};

}  // namespace

int main(int argc, char** argv) {
  const bool calls = argc == 3 && std::strcmp(argv[1], "--calls") == 0;
  if (argc != 2 && !calls) {
    std::fprintf(stderr, "usage: worker-alone [--calls] LISTFILE\n");
    return 2;
  }
  std::ifstream in(argv[argc - 1], std::ios::binary);
  std::vector<BatchMember> members;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    members.push_back({line, FilePath(wideText(line))});
  }
  Win32FileSystem system;
  CallTimes times(std::this_thread::get_id());
  TimedFileSystem timed(system, times);
  FileSystem& files = calls ? static_cast<FileSystem&>(timed) : system;

  SilentHost host;
  const std::size_t count = members.size();
  const auto start = Clock::now();
  fingerprintBatch(std::move(members), {files, host});
  const std::chrono::duration<double> took = Clock::now() - start;
  std::printf("worker_alone_s: %.4f\nworker_alone_us_per_file: %.1f\nrows_done: %d\n", took.count(),
              count == 0 ? 0.0 : took.count() * 1e6 / static_cast<double>(count), host.done);
  if (calls) times.print(count);
  return host.done == host.rows ? 0 : 1;
}
