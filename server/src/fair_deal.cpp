#include "fair_deal.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "deck.h"
#include "digest.h"
#include "secure_random.h"

namespace ledrin::server {

namespace {

// The tags keep the commitment's input and the deal stream's inputs apart, and name the scheme's
// version: a changed scheme gets new tags.
constexpr std::string_view kSeedTag = "ledrin-seed-v1";
constexpr std::string_view kDeckTag = "ledrin-deck-v1";

}  // namespace

DealSeed DealSeed::generate() {
  std::array<unsigned char, 16> salt{};
  secureRandomBytes(salt);
  return DealSeed{static_cast<std::int64_t>(secureRandomWord() >> 1), lowerHex(salt)};
}

std::string DealSeed::commitment() const {
  return lowerHex(sha256(std::string(kSeedTag) + '|' + std::to_string(seed) + '|' + salt));
}

DealStream::DealStream(const DealSeed& seed, int k)
    : _prefix(std::string(kDeckTag) + '|' + std::to_string(seed.seed) + '|' + seed.salt + '|' +
              std::to_string(k) + '|') {
  if (k < 0) throw std::invalid_argument("deal number must not be negative");
}

int DealStream::nextByte() {
  if (_used == _block.size()) {
    _block = sha256(_prefix + std::to_string(_blocks++));
    _used = 0;
  }
  return _block[_used++];
}

int DealStream::below(int n) {
  const int limit = 256 - 256 % n;
  for (;;) {
    const int byte = nextByte();
    if (byte < limit) return byte % n;
  }
}

Cards dealDeck(const DealSeed& seed, int k) {
  DealStream stream(seed, k);
  Cards deck = Deck::ordered();
  for (int top = kDeckSize - 1; top > 0; --top) std::swap(deck[top], deck[stream.below(top + 1)]);
  return deck;
}

Cards FairShuffle::operator()(const Cards& /*previousDeck*/) {
  return dealDeck(_seed, _dealsMade++);
}

}  // namespace ledrin::server
