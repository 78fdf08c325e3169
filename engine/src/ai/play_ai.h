#pragma once

// The rule-based player's card heuristics for trick play, used whenever the exact end-game search
// is not run or answers an illegal card. They read only the play context (hand, trick, legal
// cards, declarable marriages and the pool of unlocated cards) and keep no state, so one instance
// serves every seat.

#include <array>

#include "../card.h"
#include "../controller.h"
#include "../rng.h"
#include "../trick.h"

namespace ledrin {

class PlayAi {
 public:
  // The card to lead: a marriage backed by its suit's ace or ten, else the top card of a suit
  // whose top outranks every unlocated card of it (suits scanned in an order drawn from `random`),
  // else the lowest legal card. Draws once from `random` unless it leads a marriage.
  Play chooseLead(const PlayContext& context, GameRandom& random) const;

  // The card to play to a trick someone else led: win in the led suit when possible (cheaply in
  // last position, with the top card in second), else trump as cheaply as wins, else discard low
  // while keeping aces and the halves of held marriages.
  Play chooseFollow(const PlayContext& context) const;

  // One of the 24 orders of the four suit indices: the permutation at position next() mod 24 of
  // their lexicographic list (0 1 2 3, 0 1 3 2, 0 2 1 3, ..., 3 2 1 0).
  static std::array<int, kSuitCount> suitScanOrder(GameRandom& random);

 private:
  // Each picker scans the list in order and keeps the first card among equal keys, so its choice
  // follows the order of the list it is given. Precondition: `cards` is not empty.
  static Card _lowest(const Cards& cards);
  static Card _highest(const Cards& cards);
  // Fewest card points, then lower rank index.
  static Card _cheapestOf(const Cards& cards);
  static bool _holdsMarriage(const Cards& hand, Suit suit);
};

}  // namespace ledrin
