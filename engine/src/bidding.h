#pragma once

// The pure rules of the auction: which bids a hand may make, and the limits they rest on.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "card.h"
#include "rules.h"

namespace ledrin {

struct BidContext;

struct Bid {
  Points amount = 0;  // 0 for a pass
  bool isPass = true;

  static constexpr Bid pass() { return Bid{}; }
  static constexpr Bid of(Points amount) { return Bid{amount, false}; }
  // "pass" or "bid 105".
  std::string text() const;

  friend constexpr bool operator==(const Bid&, const Bid&) = default;
};

// A seat returned a bid the auction does not allow. `minimumLegal` is what would have been the
// lowest acceptable amount: one step above the high (or the opening bid), raised to the barrel
// minimum for a seat on the barrel.
class IllegalBidException : public std::runtime_error {
 public:
  IllegalBidException(int seat, Bid bid, Points startingHigh, Points minimumLegal);

  int seat;
  Bid bid;
  Points startingHigh;
  Points minimumLegal;
};

class Bidding {
 public:
  explicit Bidding(GameRules rules) : rules(std::move(rules)) {}

  // The highest amount the hand may bid now.
  Points ceiling(const Cards& hand, Points currentHigh, bool onBarrel) const;
  // The lowest amount the hand may bid now, the smallest one `isLegal` accepts; none when no
  // amount is legal.
  std::optional<Points> lowestLegal(const Cards& hand, Points currentHigh, bool onBarrel) const;
  bool isLegal(Bid bid, Points currentHigh, const Cards& hand, bool onBarrel,
               bool mustOpen = false) const;
  // One step above the high (or the opening amount), raised to the barrel minimum.
  Points minimumAmount(Points currentHigh, bool onBarrel) const;
  // What the cards can back at most, whatever the auction: 400 when bidding without a marriage
  // is allowed, else the marriages plus 120, else the rules' maximum without a marriage.
  Points handCeiling(const Cards& hand) const;

  GameRules rules;

 private:
  Points _openingAmount(bool onBarrel) const;
  Points _oneStep(Points currentHigh) const;
  // Amounts are multiples of the increment or, failing that, of the minimum bid.
  bool _onTheGrid(Points amount) const;
  // The smallest amount on the grid at or above `amount`.
  Points _gridAtOrAbove(Points amount) const;
};

// For a seat that wants to pass: the pass, unless it must open and can, in which case the minimal
// opening bid.
Bid passOrOpen(const BidContext& context);

}  // namespace ledrin
