#include "random_seat.h"

#include <algorithm>

#include "bidding.h"
#include "marriage.h"

namespace ledrin {

Task<Bid> RandomSeat::bid(BidContext context) {
  const Bidding bidding(context.rules);
  const bool onBarrel = context.onBarrel[context.seat];
  // Every legal amount from the lowest up, capped so that raises stay modest and varied.
  std::vector<Points> amounts;
  if (auto lowest = bidding.lowestLegal(context.hand, context.startingHigh, onBarrel)) {
    const Points top = bidding.ceiling(context.hand, context.startingHigh, onBarrel);
    for (Points a = *lowest; a <= top && amounts.size() < 6; a += context.rules.bidIncrement)
      if (bidding.isLegal(Bid::of(a), context.startingHigh, context.hand, onBarrel,
                          context.mustOpen))
        amounts.push_back(a);
  }
  if (amounts.empty() || (!context.mustOpen && !_oneIn(4)))
    return Task<Bid>::ready(passOrOpen(context));
  return Task<Bid>::ready(Bid::of(_pick(amounts)));
}

Task<bool> RandomSeat::wantsHiddenGame(HiddenGameContext) {
  return Task<bool>::ready(_oneIn(6));
}

Task<bool> RandomSeat::wantsToUnhide(UnhideContext) {
  return Task<bool>::ready(_oneIn(3));
}

// Concedes, with some noise, the hands whose cards and marriages fall short of the contract.
Task<bool> RandomSeat::wantsToDistribute(DiscardContext context) {
  const Points value = cardPoints(context.hand) + Marriage::potential(context.hand);
  return Task<bool>::ready(value + _random.nextBelow(40) < context.contract + 40);
}

Task<CardGifts> RandomSeat::discard(DiscardContext context) {
  Cards hand = context.hand.cards();
  CardGifts gifts;
  for (int opponent : context.opponents) {
    const int i = _random.nextBelow(int(hand.size()));
    gifts.push_back(CardGift{hand[i], opponent});
    hand.erase(hand.begin() + i);
  }
  return Task<CardGifts>::ready(std::move(gifts));
}

Task<std::optional<Points>> RandomSeat::raiseContract(RaiseContext context) {
  std::optional<Points> raise;
  if (_oneIn(8)) raise = context.contract + context.rules.bidIncrement * (1 + _random.nextBelow(4));
  return Task<std::optional<Points>>::ready(raise);
}

Task<Play> RandomSeat::play(PlayContext context) {
  // Now and then declare a marriage, leading a card of its suit that may be led.
  if (!context.declarableMarriages.empty() && _oneIn(2)) {
    std::vector<Suit> suits(context.declarableMarriages.begin(), context.declarableMarriages.end());
    const Suit suit = _pick(suits);
    Cards ofSuit;
    std::copy_if(context.legalCards.begin(), context.legalCards.end(), std::back_inserter(ofSuit),
                 [suit](Card c) { return c.suit == suit; });
    if (!ofSuit.empty()) return Task<Play>::ready(Play{_pick(ofSuit), suit});
  }
  if (_oneIn(4)) return Task<Play>::ready(Play{_pick(context.legalCards), std::nullopt});
  return Task<Play>::ready(Play{_greedyCard(context), std::nullopt});
}

// The card a hasty player reaches for: lead the highest card; when following, win the trick as
// high as possible if any card wins it, otherwise throw the cheapest card.
Card RandomSeat::_greedyCard(const PlayContext& context) {
  const Cards& legal = context.legalCards;
  auto byRank = [](Card a, Card b) { return rankOrder(a.rank) < rankOrder(b.rank); };
  if (context.trick.empty()) return *std::max_element(legal.begin(), legal.end(), byRank);
  const PlayedCard best = *context.trick.winner();
  const Suit led = *context.trick.ledSuit();
  Cards winning;
  std::copy_if(legal.begin(), legal.end(), std::back_inserter(winning),
               [&](Card c) { return beats(c, best.card, led, context.trick.trump); });
  if (!winning.empty()) return *std::max_element(winning.begin(), winning.end(), byRank);
  return *std::min_element(legal.begin(), legal.end(), byRank);
}

}  // namespace ledrin
