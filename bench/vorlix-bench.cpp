// vorlix-bench SECONDS: in-memory throughput of our MD5, SHA-1 and SHA-256, measured the way
// `openssl speed -bytes 16384` measures its own: init, one update of 16 KiB, final, repeated.
// Prints "md5_mbps: X", "sha1_mbps: Y" and "sha256_mbps: Z" (10^6 bytes per second), each the
// best of three runs, and the block function each SHA took.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/md5.h"
#include "engine/sha1.h"
#include "engine/sha256.h"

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

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
  std::vector<uint8_t> data(kChunk);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 131 + (i >> 7));
  volatile uint8_t sink = 0;

  auto md5Once = [&] {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, data.data(), kChunk);
    MD5Final(&context);
    sink = sink ^ context.digest[0];
    data[0] = context.digest[1];  // keeps the work from being hoisted out of the loop
  };
  auto sha1Once = [&] {
    Sha1Context context;
    sha1Init(context);
    sha1Update(context, data.data(), kChunk);
    uint8_t digest[20];
    sha1Final(context, digest);
    sink = sink ^ digest[0];
    data[0] = digest[1];
  };
  auto sha256Once = [&] {
    Sha256Context context;
    sha256Init(context);
    sha256Update(context, data.data(), kChunk);
    uint8_t digest[32];
    sha256Final(context, digest);
    sink = sink ^ digest[0];
    data[0] = digest[1];
  };

  double md5 = 0, sha1 = 0, sha256 = 0;
  for (int run = 0; run < 3; ++run) {
    const double m = megabytesPerSecond(seconds / 3, md5Once);
    const double s = megabytesPerSecond(seconds / 3, sha1Once);
    const double s256 = megabytesPerSecond(seconds / 3, sha256Once);
    if (m > md5) md5 = m;
    if (s > sha1) sha1 = s;
    if (s256 > sha256) sha256 = s256;
  }
  std::printf("md5_mbps: %.1f\nsha1_mbps: %.1f\nsha256_mbps: %.1f\n", md5, sha1, sha256);
  std::printf("sha1_path: %s\n", sha1BestBlocks() == sha1BlocksShaNi ? "sha-ni" : "portable");
  std::printf("sha256_path: %s\n", sha256BestBlocks() == sha256BlocksShaNi ? "sha-ni" : "portable");
  return 0;
}
