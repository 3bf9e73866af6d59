// What MD5, SHA-1 and the SHA-2 digests share around their block functions: the state, the
// buffer of a block not yet whole, the byte count and the padding. Each digest is a Traits:
//   Word, kWords, kBlockBytes, kLengthBytes (8 or 16), kBigEndian, kKind,
//   kStart[kWords] (the state of the empty message), bestBlocks().
// The object is a plain value: it can be copied part way, and allocates nothing.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/vocabulary.h"

namespace vorlix {

// Processes whole blocks, in order, into the state.
template <class Word>
using BlockFunction = void (*)(Word* state, const std::uint8_t* blocks, std::size_t count);

namespace block_words {

template <class Word>
inline Word loadBig(const std::uint8_t* p) {
  Word v = 0;
  for (std::size_t i = 0; i < sizeof(Word); ++i) v = static_cast<Word>(v << 8 | p[i]);
  return v;
}

template <class Word>
inline void storeBig(std::uint8_t* p, Word v) {
  for (std::size_t i = sizeof(Word); i-- > 0; v = static_cast<Word>(v >> 8))
    p[i] = static_cast<std::uint8_t>(v);
}

template <class Word>
inline void storeLittle(std::uint8_t* p, Word v) {
  for (std::size_t i = 0; i < sizeof(Word); ++i, v = static_cast<Word>(v >> 8))
    p[i] = static_cast<std::uint8_t>(v);
}

}  // namespace block_words

template <class Traits>
class BlockHash {
 public:
  using Word = typename Traits::Word;
  using Blocks = BlockFunction<Word>;
  using Of = Traits;
  static constexpr std::size_t kWords = Traits::kWords;
  static constexpr std::size_t kBlockBytes = Traits::kBlockBytes;
  static constexpr DigestKind kKind = Traits::kKind;

  explicit BlockHash(Blocks blocks = Traits::bestBlocks()) : blocks_(blocks) {
    for (std::size_t i = 0; i < kWords; ++i) state_[i] = Traits::kStart[i];
  }
  // Goes on from a digest that has taken whole blocks, bytesHigh * 2^64 + bytesLow bytes in all,
  // and left them in state.
  BlockHash(const Word (&state)[kWords], std::uint64_t bytesHigh, std::uint64_t bytesLow,
            Blocks blocks = Traits::bestBlocks())
      : bytesLow_(bytesLow), bytesHigh_(bytesHigh), blocks_(blocks) {
    assert(bytesLow % kBlockBytes == 0);
    for (std::size_t i = 0; i < kWords; ++i) state_[i] = state[i];
  }

  void update(const void* data, std::size_t size) {
    if (size == 0) return;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::size_t used = static_cast<std::size_t>(bytesLow_ % kBlockBytes);
    count(size);
    if (used != 0) {
      const std::size_t room = kBlockBytes - used;
      if (size < room) {
        std::memcpy(buffer_ + used, bytes, size);
        return;
      }
      std::memcpy(buffer_ + used, bytes, room);
      blocks_(state_, buffer_, 1);
      bytes += room;
      size -= room;
    }
    const std::size_t whole = size / kBlockBytes;
    if (whole != 0) blocks_(state_, bytes, whole);
    std::memcpy(buffer_, bytes + whole * kBlockBytes, size % kBlockBytes);
  }

  // The digest of everything added so far; the object itself goes on as it was.
  Digest finish() const {
    // 0x80, zeros, then the length in bits, in one block or two.
    constexpr std::size_t kLength = Traits::kLengthBytes;
    const std::size_t used = static_cast<std::size_t>(bytesLow_ % kBlockBytes);
    std::uint8_t tail[2 * kBlockBytes] = {};
    std::memcpy(tail, buffer_, used);
    tail[used] = 0x80;
    const std::size_t size = used + 1 + kLength <= kBlockBytes ? kBlockBytes : 2 * kBlockBytes;
    const std::uint64_t bitsLow = bytesLow_ << 3;
    const std::uint64_t bitsHigh = bytesHigh_ << 3 | bytesLow_ >> 61;
    std::uint8_t* const length = tail + size - kLength;
    if (Traits::kBigEndian) {
      if (kLength == 16) block_words::storeBig(length, bitsHigh);
      block_words::storeBig(length + kLength - 8, bitsLow);
    } else {
      block_words::storeLittle(length, bitsLow);
    }
    Word state[kWords];
    for (std::size_t i = 0; i < kWords; ++i) state[i] = state_[i];
    blocks_(state, tail, size / kBlockBytes);

    Digest digest;
    digest.kind = Traits::kKind;
    std::uint8_t words[kWords * sizeof(Word)];
    for (std::size_t i = 0; i < kWords; ++i) {
      if (Traits::kBigEndian)
        block_words::storeBig(words + i * sizeof(Word), state[i]);
      else
        block_words::storeLittle(words + i * sizeof(Word), state[i]);
    }
    static_assert(digestBytesOf(Traits::kKind) <= sizeof words, "the state holds the digest");
    std::memcpy(digest.bytes.data(), words, digest.size());
    return digest;
  }

  Blocks blocks() const { return blocks_; }

 private:
  void count(std::size_t size) {
    const std::uint64_t before = bytesLow_;
    bytesLow_ += size;
    if (bytesLow_ < before) ++bytesHigh_;
  }

  Word state_[kWords];
  std::uint64_t bytesLow_ = 0, bytesHigh_ = 0;  // the bytes added so far, as 128 bits
  std::uint8_t buffer_[kBlockBytes] = {};       // bytesLow_ % kBlockBytes of them
  Blocks blocks_;
};

}  // namespace vorlix
