/*
 * Feeds a message to fresh hashes in many different ways and expects the same digest each time.
 * Every feeding goes through digestInPieces, which takes a new hash from the factory, so no state
 * passes from one check to the next. Only the copy check drives two hashes side by side.
 */
#include "support/hash_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorlix::test {

std::string digestInPieces(const NewHash& newHash, const std::string& message,
                           const std::vector<size_t>& pieces) {
  std::unique_ptr<HashUnderTest> hash = newHash();
  size_t at = 0;
  for (size_t n : pieces) {
    // Sizes past the end are cut down: 3 bytes with pieces {2, 5} are added as 2, 1 and a last
    // piece of 0.
    n = std::min(n, message.size() - at);
    hash->add(message.data() + at, n);
    at += n;
  }
  hash->add(message.data() + at, message.size() - at);
  return hash->finish();
}

void expectEveryFeeding(const NewHash& newHash, const HashVector& v) {
  SCOPED_TRACE(v.message.size() <= 100 ? "\"" + v.message + "\""
                                       : std::to_string(v.message.size()) + " bytes");
  EXPECT_EQ(digestInPieces(newHash, v.message), v.digest) << "whole";
  EXPECT_EQ(digestInPieces(newHash, v.message, std::vector<size_t>(v.message.size(), 1)), v.digest)
      << "a byte at a time";
  for (size_t i = 0; i < v.pieces.size(); ++i)
    EXPECT_EQ(digestInPieces(newHash, v.message, v.pieces[i]), v.digest) << "pieces " << i;

  std::vector<size_t> cuts = v.cuts;
  if (cuts.empty()) {
    // Includes both ends, so an empty message still gets one cut, at 0.
    for (size_t at = 0; at <= v.message.size(); ++at) cuts.push_back(at);
  }
  for (size_t at : cuts) {
    EXPECT_EQ(digestInPieces(newHash, v.message, {at}), v.digest) << "cut at " << at;
    // The copy finishes the message while the original goes on with other bytes.
    std::unique_ptr<HashUnderTest> original = newHash();
    original->add(v.message.data(), at);
    std::unique_ptr<HashUnderTest> copy = original->copy();
    original->add("other", 5);
    copy->add(v.message.data() + at, v.message.size() - at);
    EXPECT_EQ(copy->finish(), v.digest) << "copy taken at " << at;
    EXPECT_EQ(original->finish(), digestInPieces(newHash, v.message.substr(0, at) + "other"))
        << "original after a copy at " << at;
  }
}

HashVector millionA(const std::string& digest) {
  HashVector v{std::string(1000000, 'a'), digest, {1, 63, 64, 65, 4095, 500000, 999999}, {}};
  // These add up to 104291 bytes, leaving 895709 for the last piece.
  v.pieces.push_back({1, 63, 64, 65, 4095, 100000, 3});
  // Sizes that grow threefold, taken modulo 70000: no two runs of blocks line up alike.
  std::vector<size_t> uneven;
  size_t left = v.message.size();
  // The sizes run 1, 4, 13, 40 and so on; 88573 is the first to wrap, giving 18573.
  for (size_t piece = 1; left > 0; piece = piece * 3 + 1) {
    const size_t n = std::min(piece % 70000, left);
    uneven.push_back(n);
    left -= n;
  }
  v.pieces.push_back(uneven);
  return v;
}

}  // namespace vorlix::test
