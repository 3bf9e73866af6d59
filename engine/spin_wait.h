// Waiting between threads that hand each other work through atomic counters: a side that has to
// wait spins a moment before it sleeps. Under Wine every sleep and wake-up is a trip to the wine
// server, which would cost a small file more than its hashing or its opening.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VORLIX_PAUSE() _mm_pause()
#else
#define VORLIX_PAUSE() std::this_thread::yield()
#endif

namespace vorlix {

class SpinWait {
 public:
  // Returns once done() is true. done reads what other threads change before they wake().
  template <class Done>
  void until(Done done) {
    for (int spin = 0; spin < kPauses; ++spin) {
      if (done()) return;
      VORLIX_PAUSE();
    }
    const auto until = std::chrono::steady_clock::now() + kMostSpin;
    while (std::chrono::steady_clock::now() < until) {
      for (int spin = 0; spin < 8; ++spin) {
        if (done()) return;
        std::this_thread::yield();
      }
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // Counted before the last look, so a change made after it finds a sleeper to wake.
    sleepers_.fetch_add(1);
    woken_.wait(lock, done);
    sleepers_.fetch_sub(1);
  }

  // After a change that a waiting side may be waiting for.
  void wake() {
    if (sleepers_.load() == 0) return;
    // Taking the lock orders the wake-up after a sleeper's last look.
    { const std::lock_guard<std::mutex> lock(mutex_); }
    woken_.notify_all();
  }

 private:
  // A few hundred microseconds: about what the other side takes for a small piece. First a
  // tight spin, then one that lets other threads run.
  static constexpr int kPauses = 500;
  static constexpr std::chrono::microseconds kMostSpin{300};

  std::mutex mutex_;  // for sleeping only
  std::condition_variable woken_;
  std::atomic<int> sleepers_{0};
};

}  // namespace vorlix
