#pragma once

#include "card.h"
#include "rng.h"

namespace ledrin {

namespace Deck {
// The 24 cards in index order: position p holds the card whose index is p.
Cards ordered();
// A shuffled copy of `cards` (never empty). Draws r, then (r mod 1000) + 960 exchanges of the
// positions next() mod n and next() mod n: 1 + 2 × exchanges draws in all. Reproducing deals
// across implementations depends on exactly this consumption.
Cards shuffled(const Cards& cards, GameRandom& random);
}  // namespace Deck

// Three hands of seven cards and a widow of three.
struct Deal {
  std::vector<Cards> hands;
  Cards widow;

  // Hand i is deck positions 7i..7i+6, the widow the three positions after the last hand,
  // independent of who deals or bids first.
  static Deal fromDeck(const Cards& deck, int seatCount = kSeatCount);
  // The deck `fromDeck` reads this deal from: the hands in seat order, then the widow.
  Cards toDeck() const;

  friend bool operator==(const Deal&, const Deal&) = default;
};

constexpr int kHandSize = 7;
constexpr int kWidowSize = 3;

}  // namespace ledrin
