// The input of the digest targets: a byte k, then k piece lengths of one byte each, then the
// message, handed over in pieces of those lengths and the rest as the last piece.
#pragma once
#include <openssl/evp.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/vocabulary.h"
#include "check.h"

namespace vorlix::fuzz {

struct CutMessage {
  std::string_view message;
  std::vector<std::string_view> pieces;  // never empty; the last may be
};

inline CutMessage cutMessage(const uint8_t* data, size_t size) {
  const size_t count = size == 0 ? 0 : data[0];
  const size_t cuts = count < size ? count : (size == 0 ? 0 : size - 1);
  const size_t head = size == 0 ? 0 : 1 + cuts;
  CutMessage cut;
  cut.message = std::string_view(reinterpret_cast<const char*>(data) + head, size - head);
  size_t at = 0;
  for (size_t i = 0; i < cuts; ++i) {
    const size_t length = std::min<size_t>(data[1 + i], cut.message.size() - at);
    cut.pieces.push_back(cut.message.substr(at, length));
    at += length;
  }
  cut.pieces.push_back(cut.message.substr(at));
  return cut;
}

// The digest as openssl's libcrypto computes it.
inline std::string opensslDigest(const EVP_MD* type, std::string_view message) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  check(EVP_Digest(message.data(), message.size(), digest, &size, type, nullptr) == 1);
  return std::string(reinterpret_cast<const char*>(digest), size);
}

// The hash fed the pieces in order, and a copy of it taken halfway (a hash is a plain value) fed
// the rest: both give the expected digest.
template <class Hash>
void checkFedInPieces(Hash hash, const CutMessage& cut, const std::string& expected) {
  Hash twin = hash;
  const size_t half = cut.pieces.size() / 2;
  for (size_t i = 0; i < cut.pieces.size(); ++i) {
    if (i == half) twin = hash;
    hash.update(cut.pieces[i].data(), cut.pieces[i].size());
    if (i >= half) twin.update(cut.pieces[i].data(), cut.pieces[i].size());
  }
  for (const Digest& digest : {hash.finish(), twin.finish()})
    check(std::string(reinterpret_cast<const char*>(digest.data()), digest.size()) == expected);
}

}  // namespace vorlix::fuzz
