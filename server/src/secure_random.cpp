/*
 * Every secret made here starts in secureRandomBytes, which either fills the whole buffer from
 * OpenSSL or throws. The word, room-code and token functions draw a fixed-size array through it
 * and only change its form, so a failure leaves them without a result.
 */
#include "secure_random.h"

#include <algorithm>
#include <array>
#include <climits>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/rand.h>

#include "sha256.h"

namespace ledrin::server {

void secureRandomBytes(std::span<unsigned char> out) {
  while (!out.empty()) {
    // RAND_bytes takes its length as an int, so a longer span is filled in several rounds.
    const std::size_t chunk = std::min<std::size_t>(out.size(), INT_MAX);
    if (RAND_bytes(out.data(), static_cast<int>(chunk)) != 1) {
      char reason[256] = "unknown error";
      ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
      throw std::runtime_error(std::string("secure random source failed: ") + reason);
    }
    out = out.subspan(chunk);
  }
}

std::uint64_t secureRandomWord() {
  std::array<unsigned char, 8> bytes{};
  secureRandomBytes(bytes);
  std::uint64_t word = 0;
  // The first byte ends up highest: 0x01 followed by 0x02 gives 0x0102.
  for (unsigned char byte : bytes) word = word << 8 | byte;
  return word;
}

std::string newRoomCode() {
  // 256 is a multiple of the alphabet's size, so the low five bits of a byte pick a symbol with
  // no bias and no draw is ever rejected.
  static_assert(256 % kRoomCodeAlphabet.size() == 0);
  std::array<unsigned char, kRoomCodeLength> bytes{};
  secureRandomBytes(bytes);
  std::string code;
  code.reserve(bytes.size());
  for (unsigned char byte : bytes)
    code.push_back(kRoomCodeAlphabet[byte % kRoomCodeAlphabet.size()]);
  return code;
}

std::string newSessionToken() {
  std::array<unsigned char, 16> bytes{};
  secureRandomBytes(bytes);
  return lowerHex(bytes);
}

bool sameSecret(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads the same number of bytes from both sides, so unequal lengths must leave
  // first.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace ledrin::server
