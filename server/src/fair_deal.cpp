/*
 * Draws a secret deal seed and deals numbered decks from it.
 */
#include "fair_deal.h"

#include <array>

#include "secure_random.h"

namespace ledrin::server {

DealSeed generateDealSeed() {
  std::array<unsigned char, 16> salt{};
  secureRandomBytes(salt);
  // The shift clears the top bit, so the signed seed is never negative.
  return DealSeed{static_cast<std::int64_t>(secureRandomWord() >> 1), lowerHex(salt)};
}

Cards FairShuffle::operator()(const Cards& /*previousDeck*/) {
  return dealDeck(_seed, _dealsMade++);
}

}  // namespace ledrin::server
