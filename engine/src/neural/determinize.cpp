/*
 * Fills in the hands the searching seat cannot see. The constructor gathers the unplaced cards and
 * counts what each other seat still needs; isConsistent has to hold before a sample is used, since
 * sample itself does not check it. A finished layout can then be tested against the bids.
 */
#include "determinize.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace ledrin {

namespace {

constexpr unsigned kMarriageMask = (1u << rankOrder(Rank::queen)) | (1u << rankOrder(Rank::king));

Points heldMarriages(const SuitMasks& hand) {
  Points sum = 0;
  for (int suit = 0; suit < kSuitCount; ++suit)
    if ((hand[suit] & kMarriageMask) == kMarriageMask) sum += marriageValue(suitAt(suit));
  return sum;
}

}  // namespace

Determinizer::Determinizer(const Belief& belief) : _belief(belief) {
  // A card index is suit times kRankCount plus rank, which sample undoes with a division and a
  // remainder.
  for (int suit = 0; suit < kSuitCount; ++suit)
    for (int rank = 0; rank < kRankCount; ++rank)
      if (belief.inPool(rank, suit)) _pool.push_back(std::uint8_t(suit * kRankCount + rank));
  for (int seat = 0; seat < kSeatCount; ++seat)
    if (seat != belief.seat)
      _seatNeeds[seat] = std::max(0, belief.total[seat] - belief.known[seat]);
}

bool Determinizer::isConsistent() const {
  return std::accumulate(_seatNeeds.begin(), _seatNeeds.end(), 0) == int(_pool.size());
}

PerSeat<SuitMasks> Determinizer::sample(GameRandom& random) const {
  PerSeat<SuitMasks> hands = _belief.hand;
  // The pool holds at most the whole deck; a fixed array keeps sampling free of allocation.
  std::array<std::uint8_t, kDeckSize> cards{};
  const int count = int(_pool.size());
  std::copy(_pool.begin(), _pool.end(), cards.begin());
  // Fisher-Yates shuffle from the back; the pool order is fixed, so equal random states give equal
  // layouts.
  for (int i = count - 1; i > 0; --i) std::swap(cards[i], cards[random.next() % (i + 1)]);

  int next = 0;
  for (int seat = 0; seat < kSeatCount; ++seat)
    for (int dealt = 0; dealt < _seatNeeds[seat] && next < count; ++dealt, ++next)
      hands[seat][cards[next] / kRankCount] |= std::uint8_t(1u << (cards[next] % kRankCount));
  return hands;
}

bool search_auctionAllowsWorld(const PerSeat<SuitMasks>& hands, const PlayContext& ctx) {
  if (ctx.rules.allowBiddingWithoutMarriage) return true;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (seat == ctx.seat || ctx.bids[seat] <= ctx.rules.maxBidWithoutMarriage) continue;
    // A bid of 200 needs 80 in marriages, because the cards themselves are worth 120: 80 passes
    // and 60 rejects the layout. Declared marriages are added because their cards may have left
    // the hand.
    const Points marriages = ctx.declaredMarriages[seat] + heldMarriages(hands[seat]);
    if (marriages < ctx.bids[seat] - kDeckPoints) return false;
  }
  return true;
}

}  // namespace ledrin
