// vorlix-bench SECONDS: in-memory throughput of our MD5, SHA-1, SHA-256, SHA-512 and BLAKE2b,
// measured the way `openssl speed -bytes 16384` measures its own: a new hash, one update of
// 16 KiB, finish, repeated. Prints "md5_mbps: X" and the like (10^6 bytes per second), each the
// best of three runs, and the block function each SHA took.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/blake2b.h"
#include "engine/md5.h"
#include "engine/sha1.h"
#include "engine/sha256.h"
#include "engine/sha512.h"

namespace {

using namespace vorlix;
using Clock = std::chrono::steady_clock;

constexpr size_t kChunk = 16384;

template <class HashOnce>
double megabytesPerSecond(double seconds, HashOnce hashOnce) {
  const auto start = Clock::now();
  const auto stop = start + std::chrono::duration<double>(seconds);
  uint64_t bytes = 0;
  auto now = start;
  while (now < stop) {
    for (int i = 0; i < 64; ++i) hashOnce();
    bytes += 64 * kChunk;
    now = Clock::now();
  }
  return bytes / std::chrono::duration<double>(now - start).count() / 1e6;
}

}  // namespace

// One hash of the buffer, its digest fed back into it so the work is not hoisted out of the loop.
template <class Hash>
double hashSpeed(double seconds, std::vector<uint8_t>& data) {
  volatile uint8_t sink = 0;
  return megabytesPerSecond(seconds, [&] {
    Hash hash;
    hash.update(data.data(), kChunk);
    const Digest digest = hash.finish();
    sink = sink ^ digest.bytes[0];
    data[0] = digest.bytes[1];
  });
}

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
  std::vector<uint8_t> data(kChunk);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 131 + (i >> 7));

  struct Figure {
    const char* name;
    double (*measure)(double, std::vector<uint8_t>&);
    double best;
  };
  Figure figures[] = {{"md5", hashSpeed<Md5>, 0},
                      {"sha1", hashSpeed<Sha1>, 0},
                      {"sha256", hashSpeed<Sha256>, 0},
                      {"sha512", hashSpeed<Sha512>, 0},
                      {"blake2b", hashSpeed<Blake2b>, 0}};
  // SECONDS for each hash, in three runs that take turns.
  for (int run = 0; run < 3; ++run) {
    for (Figure& figure : figures)
      figure.best = std::max(figure.best, figure.measure(seconds / 3, data));
  }
  for (const Figure& figure : figures) std::printf("%s_mbps: %.1f\n", figure.name, figure.best);
  std::printf("sha1_path: %s\n", sha1BestBlocks() == sha1BlocksShaNi ? "sha-ni" : "portable");
  std::printf("sha256_path: %s\n", sha256BestBlocks() == sha256BlocksShaNi ? "sha-ni" : "portable");
  std::printf("sha512_path: %s\n", sha512BestBlocks() == sha512BlocksAvx2 ? "avx2" : "portable");
  return 0;
}
