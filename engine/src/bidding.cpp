#include "bidding.h"

#include <algorithm>

#include "controller.h"
#include "marriage.h"

namespace ledrin {

std::string Bid::text() const {
  return isPass ? "pass" : "bid " + std::to_string(amount);
}

namespace {
std::string illegalBidMessage(int seat, Bid bid, Points startingHigh, Points minimumLegal) {
  const std::string who = "IllegalBidException: seat " + std::to_string(seat);
  if (bid.isPass)
    return who +
           " passed while opening the auction. The first bidder holds the opening bid and must "
           "name at least " +
           std::to_string(minimumLegal) + ".";
  return who + " bid " + std::to_string(bid.amount) + " over a high of " +
         std::to_string(startingHigh) + " (minimum legal " + std::to_string(minimumLegal) +
         ", or pass). A hand may not bid above 120 without the marriage potential to back it.";
}
}  // namespace

IllegalBidException::IllegalBidException(int seat, Bid bid, Points startingHigh,
                                         Points minimumLegal)
    : std::runtime_error(illegalBidMessage(seat, bid, startingHigh, minimumLegal)),
      seat(seat),
      bid(bid),
      startingHigh(startingHigh),
      minimumLegal(minimumLegal) {}

Points Bidding::handCeiling(const Cards& hand) const {
  if (rules.allowBiddingWithoutMarriage) return 400;
  const int potential = Marriage::potential(hand);
  // A fixed 120 over the marriages, independent of maxBidWithoutMarriage.
  if (potential > 0) return potential + 120;
  return rules.maxBidWithoutMarriage;
}

Points Bidding::_openingAmount(bool onBarrel) const {
  return onBarrel ? std::max(rules.minBid, rules.minOrderOnBarrel) : rules.minBid;
}

Points Bidding::_oneStep(Points currentHigh) const {
  return currentHigh == 0 ? rules.minBid : currentHigh + rules.bidIncrement;
}

Points Bidding::minimumAmount(Points currentHigh, bool onBarrel) const {
  const Points step = _oneStep(currentHigh);
  return onBarrel ? std::max(step, rules.minOrderOnBarrel) : step;
}

Points Bidding::ceiling(const Cards& hand, Points currentHigh, bool onBarrel) const {
  Points limit = handCeiling(hand);
  if (rules.openAtMinimumBid && currentHigh == 0) limit = std::min(limit, _openingAmount(onBarrel));
  if (rules.forbidJumpBids) {
    Points next = _oneStep(currentHigh);
    if (onBarrel) next = std::max(next, rules.minOrderOnBarrel);
    limit = std::min(limit, next);
  }
  return limit;
}

bool Bidding::_onTheGrid(Points amount) const {
  return amount % rules.bidIncrement == 0 || amount % rules.minBid == 0;
}

Points Bidding::_gridAtOrAbove(Points amount) const {
  const auto roundUp = [amount](Points step) { return (amount + step - 1) / step * step; };
  return std::min(roundUp(rules.bidIncrement), roundUp(rules.minBid));
}

// Without jumps the one amount a seat may bid is its minimum: the next step, or for a seat on the
// barrel its barrel minimum when the step falls short of it. Were the barrel seat held to the
// step, it could bid only over a high exactly one step below its minimum and could never open,
// and a match under such rules would hardly ever be won from the barrel.
std::optional<Points> Bidding::lowestLegal(const Cards& hand, Points currentHigh,
                                           bool onBarrel) const {
  const Points minimum = minimumAmount(currentHigh, onBarrel);
  const Points lowest = rules.forbidJumpBids ? minimum : _gridAtOrAbove(minimum);
  if (!_onTheGrid(lowest) || lowest > ceiling(hand, currentHigh, onBarrel)) return std::nullopt;
  return lowest;
}

bool Bidding::isLegal(Bid bid, Points currentHigh, const Cards& hand, bool onBarrel,
                      bool mustOpen) const {
  if (bid.isPass) return !mustOpen || !lowestLegal(hand, currentHigh, onBarrel);
  const Points minimum = minimumAmount(currentHigh, onBarrel);
  if (bid.amount < minimum || !_onTheGrid(bid.amount)) return false;
  if (rules.forbidJumpBids && bid.amount != minimum) return false;
  return bid.amount <= ceiling(hand, currentHigh, onBarrel);
}

Bid passOrOpen(const BidContext& context) {
  if (!context.mustOpen) return Bid::pass();
  const bool onBarrel =
      context.seat >= 0 && context.seat < kSeatCount && context.onBarrel[context.seat];
  auto lowest = Bidding(context.rules).lowestLegal(context.hand, context.startingHigh, onBarrel);
  return lowest ? Bid::of(*lowest) : Bid::pass();
}

}  // namespace ledrin
