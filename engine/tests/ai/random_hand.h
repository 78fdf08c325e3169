#pragma once

#include <array>
#include <numeric>
#include <utility>

#include "ai/hand_mask.h"
#include "rng.h"

namespace ledrin {

// Ten cards of a deck shuffled from `rng`: property checks over many seeded hands.
inline HandMask randomHand(GameRandom& rng) {
  std::array<int, kDeckSize> deck{};
  std::iota(deck.begin(), deck.end(), 0);
  for (int i = kDeckSize - 1; i > 0; --i) std::swap(deck[i], deck[rng.nextBelow(i + 1)]);
  HandMask mask;
  for (int i = 0; i < 10; ++i)
    mask.suits[deck[i] / kRankCount] |= std::uint8_t(1u << (deck[i] % kRankCount));
  return mask;
}

}  // namespace ledrin
