// digests-bench [RUNS]: how long reading the digests of a clipboard text takes, against a plain
// scan of the same text that only counts its hex digits. Texts: a checksum list of 100,000 lines
// (the most digests a reading takes), and a text at the cap of 16 Mi units holding as many
// digests among long names. Also the lookups of a 10,000-row table's MD5 and SHA-1 cells, and
// reading a SHA256SUMS file of 100,000 lines (UTF-8 bytes), and a clear-signed SHA512SUMS of as
// many, each against a plain scan of its bytes.
// Each time is the best of RUNS runs (20 unless told).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/clipboard_digests.h"
#include "engine/checksum_list.h"

namespace {

using namespace vorlix;
using Clock = std::chrono::steady_clock;

// md5sum and sha1sum lines by turns, "digest  name\r\n", digests of pseudo-random lower-case hex.
std::u16string checksumList(int lines, std::vector<std::string>& upperDigests) {
  std::u16string list;
  uint64_t state = 0x9E3779B97F4A7C15u;
  char name[32];
  for (int i = 0; i < lines; ++i) {
    std::string digest;
    for (int k = 0, length = i % 2 ? 40 : 32; k < length; ++k) {
      state ^= state << 13, state ^= state >> 7, state ^= state << 17;
      digest += "0123456789abcdef"[state >> 60];
    }
    std::snprintf(name, sizeof name, "  file%06d.bin\r\n", i);
    for (char c : digest + name) list += static_cast<char16_t>(c);
    for (char& c : digest) c = static_cast<char>(c >= 'a' ? c - 32 : c);
    upperDigests.push_back(digest);
  }
  return list;
}

size_t countHexDigits(const std::u16string& text) {
  size_t count = 0;
  for (char16_t unit : text) {
    count += (unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'f') ||
             (unit >= 'A' && unit <= 'F');
  }
  return count;
}

// sha256sum (or sha512sum) lines, "digest  dirNNN/fileNNNNNN.bin\n", digests of pseudo-random
// lower-case hex.
std::string sums(int lines, int digits = 64) {
  std::string list;
  uint64_t state = 0x2545F4914F6CDD1Du;
  char name[40];
  for (int i = 0; i < lines; ++i) {
    for (int k = 0; k < digits; ++k) {
      state ^= state << 13, state ^= state >> 7, state ^= state << 17;
      list += "0123456789abcdef"[state >> 60];
    }
    std::snprintf(name, sizeof name, "  dir%03d/file%06d.bin\n", i % 1000, i);
    list += name;
  }
  return list;
}

size_t countHexDigits(const std::string& bytes) {
  size_t count = 0;
  for (char c : bytes) {
    count += (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  }
  return count;
}

// Never asked: the list is UTF-8.
class NoAnsi : public AnsiDecoder {
 public:
  std::u16string decode(std::string_view bytes) const override {
    return std::u16string(bytes.begin(), bytes.end());
  }
};

template <class Work>
double bestMilliseconds(int runs, Work work) {
  double best = 1e300;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

// Reads the list and scans it; prints both times and their ratio under the given name.
void compare(const char* name, const std::u16string& list, DigestLimits limits, size_t expected,
             int runs) {
  volatile size_t sink = 0;
  const double read = bestMilliseconds(runs, [&] {
    const DigestSet digests = readClipboardDigests(list, limits);
    sink = digests.size();
  });
  if (sink != expected) {
    std::fprintf(stderr, "%s: read %zu digests, expected %zu\n", name, size_t{sink}, expected);
    std::exit(1);
  }
  const double scan = bestMilliseconds(runs, [&] { sink = countHexDigits(list); });
  std::printf("%s_units: %zu\n%s_read_ms: %.3f\n%s_scan_ms: %.3f\n%s_read_to_scan: %.1f\n", name,
              list.size(), name, read, name, scan, name, read / scan);
}

// Reads the list into its 100,000 entries and scans its bytes; prints both times and their ratio.
bool compareSums(const char* name, const std::string& bytes, std::u16string_view fileName,
                 int runs) {
  volatile size_t entries = 0;
  const double read = bestMilliseconds(runs, [&] {
    const std::optional<ChecksumList> list = readChecksumList(bytes, fileName, NoAnsi());
    entries = list ? list->entries.size() : 0;
  });
  if (entries != 100000) {
    std::fprintf(stderr, "%s: read %zu entries, expected 100000\n", name, size_t{entries});
    return false;
  }
  volatile size_t digits = 0;
  const double scan = bestMilliseconds(runs, [&] { digits = countHexDigits(bytes); });
  std::printf("%s_bytes: %zu\n%s_read_ms: %.3f\n%s_scan_ms: %.3f\n%s_read_to_scan: %.1f\n", name,
              bytes.size(), name, read, name, scan, name, read / scan);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

  std::vector<std::string> digests;
  const std::u16string list100k = checksumList(100000, digests);
  compare("list_100k", list100k, DigestLimits(), 100000, runs);

  // The same digests among names long enough to fill the cap.
  std::u16string atCap;
  const size_t cap = DigestLimits().maxTextUnits;
  const std::u16string padding((cap - list100k.size()) / 100000, u'n');
  for (size_t at = 0; at < list100k.size();) {
    const size_t end = list100k.find(u'\r', at);
    atCap += list100k.substr(at, end - at) + padding + u"\r\n";
    at = end + 2;
  }
  compare("list_at_cap", atCap, DigestLimits(), 100000, runs);

  // A 10,000-row table whose every tenth row is on the clipboard: 20,000 cell lookups.
  const DigestSet onClipboard = readClipboardDigests(list100k);
  std::vector<std::string> cells;
  for (int row = 0; row < 10000; ++row) {
    cells.push_back(row % 10 ? std::string(32, 'F') : digests[row & ~1]);
    cells.push_back(row % 10 ? std::string(40, 'F') : digests[row | 1]);
  }
  volatile size_t matching = 0;
  const double lookups = bestMilliseconds(runs, [&] {
    size_t rows = 0;
    for (size_t i = 0; i < cells.size(); i += 2) {
      rows += onClipboard.matches(cells[i]) || onClipboard.matches(cells[i + 1]);
    }
    matching = rows;
  });
  std::printf("table_10k_rows_match_ms: %.3f (%zu rows match)\n", lookups, size_t{matching});

  if (!compareSums("sha256sums_100k", sums(100000), u"SHA256SUMS", runs)) return 1;
  const std::string signed512 = "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA512\n\n" +
                                sums(100000, 128) +
                                "-----BEGIN PGP SIGNATURE-----\n\niQIzBAEBCgAdFiEE\n=Zx9Q\n"
                                "-----END PGP SIGNATURE-----\n";
  if (!compareSums("sha512sums_signed_100k", signed512, u"SHA512SUMS", runs)) return 1;
  return 0;
}
