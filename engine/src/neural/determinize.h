#pragma once

// Complete layouts for the open-card search: the cards the searching seat cannot place are dealt
// at random to the seats that must hold them, and layouts the auction rules out are rejected.

#include <cstdint>
#include <vector>

#include "../ai/belief.h"
#include "../card.h"
#include "../controller.h"
#include "../rng.h"

namespace ledrin {

class Determinizer {
 public:
  explicit Determinizer(const Belief& belief);

  // Whether the unlocated cards are exactly as many as the other seats still need. When not, a
  // sample cannot be a real layout and the search must not use one.
  bool isConsistent() const;
  // The known hands with the pool shuffled and dealt from its front: seat 0 first, then 1, then 2,
  // each taking what it needs while cards remain. One draw per pool card but the first.
  PerSeat<SuitMasks> sample(GameRandom& random) const;

  // The pool's card indexes, suit by suit from spades, ranks upward within a suit.
  const std::vector<std::uint8_t>& pool() const { return _pool; }
  // Per seat, the cards it holds that the searching seat cannot place; 0 for that seat itself.
  const PerSeat<int>& seatNeeds() const { return _seatNeeds; }

 private:
  Belief _belief;
  std::vector<std::uint8_t> _pool;
  PerSeat<int> _seatNeeds{};
};

// Whether the layout fits the auction: unless bidding without a marriage is allowed, every other
// seat that bid above `maxBidWithoutMarriage` must hold (or have declared) marriages worth at
// least its bid minus 120.
bool search_auctionAllowsWorld(const PerSeat<SuitMasks>& hands, const PlayContext& ctx);

}  // namespace ledrin
