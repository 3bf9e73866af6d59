// One driver for every hash the tests check: each vector fed whole, a byte at a time, cut in two
// at every offset, in uneven pieces, and through a copy of the state taken part way, which must
// go on on its own.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorlix::test {

// A hash as the driver feeds it.
class HashUnderTest {
 public:
  virtual ~HashUnderTest() = default;
  virtual void add(const char* data, size_t size) = 0;
  virtual std::unique_ptr<HashUnderTest> copy() const = 0;  // the state as it stands, apart
  virtual std::string finish() = 0;                         // the digest as lower-case hex
};
// Makes a started hash.
using NewHash = std::function<std::unique_ptr<HashUnderTest>()>;

struct HashVector {
  std::string message;
  std::string digest;  // lower-case hex
  // Where the message is cut in two, and where a copy is taken; none: at every offset (too
  // slow for a long message).
  std::vector<size_t> cuts = {};
  // Further feedings, each as its piece sizes; whatever they leave goes in one last piece.
  std::vector<std::vector<size_t>> pieces = {};
};

// The message fed to a new hash in pieces of these sizes, the rest in one last piece.
std::string digestInPieces(const NewHash& newHash, const std::string& message,
                           const std::vector<size_t>& pieces = {});

void expectEveryFeeding(const NewHash& newHash, const HashVector& vector);

// A million 'a' (the FIPS 180 long message, also used for MD5), with cuts across block and
// buffer edges and two runs of uneven pieces.
HashVector millionA(const std::string& digest);

}  // namespace vorlix::test
