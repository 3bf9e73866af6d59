// Every digest against openssl's libcrypto, which only the native tests link: random messages
// in random pieces on every path, and hashes preset to long lengths against libcrypto's own
// contexts preset alike.
// MD5_CTX, SHA_CTX, SHA256_CTX, SHA512_CTX: libcrypto's state and bit count, set by hand.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <openssl/sha.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "support/hash_paths.h"

namespace vorlix {
namespace {

std::string hexOfBytes(const unsigned char* bytes, size_t size) { return hexText(bytes, size); }

std::string theirs(const EVP_MD* type, const std::string& message) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EXPECT_EQ(EVP_Digest(message.data(), message.size(), digest, &size, type, nullptr), 1);
  return hexOfBytes(digest, size);
}

struct Kind {
  DigestKind kind;
  const EVP_MD* (*type)();
};
const Kind kKinds[] = {{DigestKind::Md5, EVP_md5},           {DigestKind::Sha1, EVP_sha1},
                       {DigestKind::Sha256, EVP_sha256},     {DigestKind::Sha224, EVP_sha224},
                       {DigestKind::Sha512, EVP_sha512},     {DigestKind::Sha384, EVP_sha384},
                       {DigestKind::Blake2b, EVP_blake2b512}};

TEST(Libcrypto, RandomMessagesInRandomPiecesOnEveryPath) {
  std::mt19937 random(27182818);
  std::string message;
  for (int round = 0; round < 300; ++round) {
    // Mostly a few blocks, now and then many, so the pieces cross block edges every way.
    const size_t length = round % 50 == 49 ? 40000 + random() % 5000 : random() % 700;
    message.resize(length);
    for (char& c : message) c = static_cast<char>(random());
    std::vector<size_t> pieces;
    for (size_t left = length; left > 0;) {
      const size_t piece = std::min<size_t>(left, random() % 300);
      pieces.push_back(piece);
      left -= piece;
    }
    SCOPED_TRACE(std::to_string(length) + " bytes in " + std::to_string(pieces.size()));
    for (const Kind& k : kKinds) {
      const std::string expected = theirs(k.type(), message);
      for (const test::HashPath& path : test::pathsOf(k.kind))
        EXPECT_EQ(test::digestInPieces(path.newHash, message, pieces), expected)
            << path.name << " " << static_cast<int>(k.kind);
    }
  }
}

// Each hash preset to a length of whole blocks with a state of random words, then a random tail,
// against libcrypto's context given the same state and bit count.
template <class Hash, class TheirContext, class Setup, class Update, class Final>
void expectPresetsAgree(Setup setup, Update update, Final final) {
  using Word = typename Hash::Word;
  std::mt19937_64 random(31415926);
  const uint64_t kBlock = Hash::kBlockBytes;
  const uint64_t lengths[][2] = {{0, uint64_t(1) << 29},
                                 {0, uint64_t(1) << 32},
                                 {0, uint64_t(5) << 30},
                                 {0, (uint64_t(1) << 61) - kBlock},
                                 {0, uint64_t(1) << 61},
                                 {0, ~(kBlock - 1)},
                                 {1, (uint64_t(1) << 61) + kBlock},
                                 {0x1fffffffffffffff, ~(kBlock - 1)}};
  for (const auto& length : lengths) {
    for (const size_t tail : {size_t(0), size_t(1), size_t(kBlock - 9), size_t(kBlock - 8),
                              size_t(kBlock + 1), size_t(3 * kBlock)}) {
      SCOPED_TRACE(std::to_string(length[0]) + ":" + std::to_string(length[1]) + " and " +
                   std::to_string(tail));
      Word state[Hash::kWords];
      for (Word& word : state) word = static_cast<Word>(random());
      std::string bytes(tail, '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      Hash ours(state, length[0], length[1]);
      ours.update(bytes.data(), bytes.size());
      TheirContext context;
      setup(context, state, length[0], length[1]);
      update(&context, bytes.data(), bytes.size());
      unsigned char digest[64];
      final(digest, &context);
      EXPECT_EQ(test::hexOf(ours.finish()), hexOfBytes(digest, digestBytesOf(Hash::kKind)));
    }
  }
}

TEST(Libcrypto, LengthsPast4GiBAndPast2To61BytesAgree) {
  // libcrypto keeps the bit count in Nl and Nh: two 32-bit words for MD5 to SHA-256, two 64-bit
  // words for SHA-512.
  const auto bits32 = [](auto& c, uint64_t, uint64_t low) {
    c.Nl = static_cast<uint32_t>(low << 3);
    c.Nh = static_cast<uint32_t>(low >> 29);
  };
  expectPresetsAgree<Md5, MD5_CTX>(
      [&](MD5_CTX& c, const uint32_t* h, uint64_t high, uint64_t low) {
        MD5_Init(&c);
        c.A = h[0], c.B = h[1], c.C = h[2], c.D = h[3];
        bits32(c, high, low);
      },
      MD5_Update, MD5_Final);
  expectPresetsAgree<Sha1, SHA_CTX>(
      [&](SHA_CTX& c, const uint32_t* h, uint64_t high, uint64_t low) {
        SHA1_Init(&c);
        c.h0 = h[0], c.h1 = h[1], c.h2 = h[2], c.h3 = h[3], c.h4 = h[4];
        bits32(c, high, low);
      },
      SHA1_Update, SHA1_Final);
  // SHA-224 and SHA-384 are started by their own calls, then take the state given.
  const auto sha256 = [&](int (*init)(SHA256_CTX*)) {
    return [=](SHA256_CTX& c, const uint32_t* h, uint64_t high, uint64_t low) {
      init(&c);
      std::memcpy(c.h, h, sizeof c.h);
      bits32(c, high, low);
    };
  };
  expectPresetsAgree<Sha256, SHA256_CTX>(sha256(SHA256_Init), SHA256_Update, SHA256_Final);
  expectPresetsAgree<Sha224, SHA256_CTX>(sha256(SHA224_Init), SHA224_Update, SHA224_Final);
  const auto sha512 = [](int (*init)(SHA512_CTX*)) {
    return [=](SHA512_CTX& c, const uint64_t* h, uint64_t high, uint64_t low) {
      init(&c);
      std::memcpy(c.h, h, sizeof c.h);
      c.Nl = low << 3;
      c.Nh = high << 3 | low >> 61;
    };
  };
  expectPresetsAgree<Sha512, SHA512_CTX>(sha512(SHA512_Init), SHA512_Update, SHA512_Final);
  expectPresetsAgree<Sha384, SHA512_CTX>(sha512(SHA384_Init), SHA384_Update, SHA384_Final);
}

}  // namespace
}  // namespace vorlix
