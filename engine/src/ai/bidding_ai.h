#pragma once

// The classic player's auction: one noisy estimate per dealt hand (the ceiling) decides every bid
// of the hand, and a fresh one decides whether to announce a hidden game.

#include <optional>

#include "../bidding.h"
#include "../controller.h"
#include "../rng.h"
#include "hand_mask.h"

namespace ledrin {

// What the classic level changes in the auction.
struct BiddingLevelConstants {
  int jumpDivisor = 100;          // a hand with a marriage jumps to 120 when a draw mod this is 7
  int hiddenGameThreshold = 175;  // the least ceiling that plays a hidden game
};

// Levels 0, 1 and 2; any other level gets the most cautious values.
BiddingLevelConstants biddingLevelConstants(int level);

class BiddingAi {
 public:
  explicit BiddingAi(int level) : _level(level) {}

  int level() const { return _level; }

  // The hand estimate with noise, rounded to the nearest multiple of 5.
  int ceiling(const HandMask& mask, GameRandom& rng, bool fourAcesLeadBonus) const;
  // The amount the hand wants to bid over `currentHigh` (0 when nobody has bid), before the
  // auction's own limits; none is a pass.
  std::optional<Points> decide(int ceiling, Points currentHigh, bool fourAcesLeadBonus,
                               const HandMask& mask, bool hasMarriage, GameRandom& rng) const;
  // The seat's answer to a bidding turn. The seat computes `cachedCeiling` once per dealt hand,
  // so the noise of the estimate does not change from one turn of an auction to the next.
  Bid bid(const BidContext& context, int cachedCeiling, GameRandom& rng) const;
  // Draws from `rng` only when the hidden game is open to the seat at all.
  bool wantsHiddenGame(const HiddenGameContext& context, GameRandom& rng) const;

 private:
  int _level;
};

}  // namespace ledrin
