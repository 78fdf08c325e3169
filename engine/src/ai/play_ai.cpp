#include "play_ai.h"

#include <algorithm>
#include <iterator>

#include "hand_mask.h"

namespace ledrin {

namespace {

template <class Predicate>
Cards cardsWhere(const Cards& cards, Predicate predicate) {
  Cards out;
  std::copy_if(cards.begin(), cards.end(), std::back_inserter(out), predicate);
  return out;
}

Cards ofSuit(const Cards& cards, Suit suit) {
  return cardsWhere(cards, [suit](Card card) { return card.suit == suit; });
}

Cards above(const Cards& cards, Card card) {
  return cardsWhere(cards, [card](Card c) { return rankOrder(c.rank) > rankOrder(card.rank); });
}

// Marriages are tried from the most valuable down.
constexpr std::array<Suit, kSuitCount> kSuitsByMarriageValue{Suit::hearts, Suit::diamonds,
                                                             Suit::clubs, Suit::spades};

}  // namespace

Play PlayAi::chooseLead(const PlayContext& context, GameRandom& random) const {
  const Cards& legal = context.legalCards;
  const HandMask hand = HandMask::fromCards(context.hand.cards());

  // 1. A marriage is worth leading only with the suit's ace or ten behind it: the lead card is
  //    likely lost, and the top card wins the suit back.
  for (Suit suit : kSuitsByMarriageValue) {
    if (!context.declarableMarriages.contains(suit)) continue;
    if ((hand[suitIndex(suit)] & (kAceBit | kTenBit)) == 0) continue;
    const Rank rank = (hand[suitIndex(suit)] & kQueenBit) ? Rank::queen : Rank::king;
    const Card card{suit, rank};
    if (contains(legal, card)) return Play{card, suit};
  }

  // 2. A suit whose top card beats every unlocated card of it is taken for a sure winner. Cards
  //    known to be in an opponent's hand and ruffs by a void opponent are not weighed: a cheap
  //    test that is right most of the time. Which such suit is cashed first is left to chance.
  for (int suit : suitScanOrder(random)) {
    const Cards suitCards = ofSuit(legal, suitAt(suit));
    if (suitCards.empty()) continue;
    if (context.beliefPool[suit] < hand[suit]) return Play{_highest(suitCards), std::nullopt};
  }

  // 3. No sure winner: give away as little as possible.
  return Play{_lowest(legal), std::nullopt};
}

Play PlayAi::chooseFollow(const PlayContext& context) const {
  const Cards& legal = context.legalCards;
  const Trick& trick = context.trick;
  const Card best = trick.winner()->card;
  const Suit led = *trick.ledSuit();

  // 1. Following suit: in last position the cheapest winner is enough; in second position the
  //    highest winner leaves the last player the least room.
  const Cards following = ofSuit(legal, led);
  if (!following.empty()) {
    if (best.suit == led) {
      const Cards winners = above(following, best);
      if (!winners.empty())
        return Play{trick.size() == 2 ? _cheapestOf(winners) : _highest(winners), std::nullopt};
    }
    return Play{_lowest(following), std::nullopt};
  }

  // 2. Trumping: over-trump when possible, else trump anyway (the trick may still fall to us when
  //    a compulsory trump is the only legal card), always as cheaply as possible.
  if (trick.trump) {
    const Cards trumps = ofSuit(legal, *trick.trump);
    if (!trumps.empty()) {
      Cards candidates = trumps;
      if (best.suit == *trick.trump) {
        const Cards winners = above(trumps, best);
        if (!winners.empty()) candidates = winners;
      }
      return Play{_cheapestOf(candidates), std::nullopt};
    }
  }

  // 3. Discarding: keep aces and both halves of a marriage still held as long as anything else
  //    can go.
  const Cards& hand = context.hand.cards();
  const Cards expendable = cardsWhere(legal, [&hand](Card card) {
    if (card.rank == Rank::ace) return false;
    const bool marriageHalf = card.rank == Rank::queen || card.rank == Rank::king;
    return !(marriageHalf && _holdsMarriage(hand, card.suit));
  });
  return Play{_lowest(expendable.empty() ? legal : expendable), std::nullopt};
}

std::array<int, kSuitCount> PlayAi::suitScanOrder(GameRandom& random) {
  std::array<int, kSuitCount> order{0, 1, 2, 3};
  for (int step = random.next() % 24; step > 0; --step)
    std::next_permutation(order.begin(), order.end());
  return order;
}

Card PlayAi::_lowest(const Cards& cards) {
  return *std::min_element(cards.begin(), cards.end(),
                           [](Card a, Card b) { return rankOrder(a.rank) < rankOrder(b.rank); });
}

Card PlayAi::_highest(const Cards& cards) {
  return *std::max_element(cards.begin(), cards.end(),
                           [](Card a, Card b) { return rankOrder(a.rank) < rankOrder(b.rank); });
}

Card PlayAi::_cheapestOf(const Cards& cards) {
  return *std::min_element(cards.begin(), cards.end(), [](Card a, Card b) {
    if (a.points() != b.points()) return a.points() < b.points();
    return rankOrder(a.rank) < rankOrder(b.rank);
  });
}

bool PlayAi::_holdsMarriage(const Cards& hand, Suit suit) {
  return contains(hand, Card{suit, Rank::queen}) && contains(hand, Card{suit, Rank::king});
}

}  // namespace ledrin
