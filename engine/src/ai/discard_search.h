#pragma once

// The classic player's decisions after it wins the auction: which two of its ten cards to give
// away, which contract to announce, and whether to distribute (concede the hand) instead of
// playing it. One pass makes all three: every pair of give-away cards is scored by the estimate
// of the eight cards kept minus a penalty for what the pair hands to the opponents, the best pair
// wins, and the contract and the distribution follow from the estimate of its kept cards, the
// scores, the barrel and the trap rules.

#include <vector>

#include "../card.h"
#include "../controller.h"
#include "../rng.h"
#include "../rules.h"
#include "hand_mask.h"

namespace ledrin {

struct DiscardOutcome {
  Card first;        // given to the next seat, (seat + 1) mod 3
  Card second;       // given to the seat after it
  Points order = 0;  // the contract the declarer wants to play
  bool distribute = false;

  friend bool operator==(const DiscardOutcome&, const DiscardOutcome&) = default;
};

// Everything a search reads besides the cards: house rules and the declarer's standing.
struct DiscardInputs {
  Points barrelThreshold = 880;
  Points contract = 0;  // the contract won in the auction, the lowest the declarer may announce
  bool flatDistribution60 = true;
  bool fourAcesLeadBonus = false;
  bool onlyThreeDistributionsPerGame = false;
  std::vector<Points> otherScores;  // the other seats' scores, in seat order
  Points distributionCount = 0;     // the declarer's distributions so far in the match
  Points myScore = 0;
  bool subtract120OnThirdDistribution = false;
  Points trapHigh = 555;
  bool trapsEnabled = true;
  bool trumpsFromFirstMoveEnabled = false;

  // The rule fields taken from `rules`; contract, scores and count left at their defaults.
  static DiscardInputs fromRules(const GameRules& rules);
};

// The contract to announce and whether to distribute instead of playing.
struct OrderDecision {
  Points order = 0;
  bool distribute = false;

  friend bool operator==(const OrderDecision&, const OrderDecision&) = default;
};

class DiscardSearch {
 public:
  explicit DiscardSearch(int level);  // classic level 0..2

  int level() const { return _level; }

  // Searches the ten cards (at least two). Draws one number from `rng` to order the pair, and
  // sometimes a second one when the kept hand falls a little short of a very low contract.
  DiscardOutcome run(const DiscardInputs& inputs, const Cards& tenCards, GameRandom& rng) const;
  // `run` for the declarer of a discard question: its own score and distribution count, the
  // other seats' scores, the contract and the rules all come from the context.
  DiscardOutcome search(const DiscardContext& context, GameRandom& rng) const;
  // Whether the declarer of a hidden game gives it up: true when the eight cards the search would
  // keep from hand and widow cannot make the hidden contract. Searches afresh on every call.
  bool wantsToUnhide(const UnhideContext& context, GameRandom& rng) const;

  // The two steps below are public so that their tables can be tested on their own.

  // Penalty for giving away the two cards (rank and suit indexes), given the mask of the eight
  // cards kept and the suit of the marriage their estimate leans on (-1 for none).
  static int _pairDiscardCost(const HandMask& kept, int marriageSuit, int rank1, int rank2,
                              int suit1, int suit2);
  // The contract and the distribution choice for the kept cards. May draw once from `rng`.
  OrderDecision _finalizeOrder(const DiscardInputs& inputs, const HandMask& kept,
                               GameRandom& rng) const;

 private:
  int _pairScore(const DiscardInputs& inputs, const HandMask& kept, int rank1, int suit1, int rank2,
                 int suit2) const;

  int _level;
};

}  // namespace ledrin
