/*
 * Decides which cards a seat may play to a trick and who takes it. The play options first narrow
 * the hand by a rule, and fall back to the whole hand when the narrowed set is empty, so a seat
 * holding cards can always play one. The winner is found by a running comparison in play order.
 */
#include "trick.h"

#include <algorithm>

namespace ledrin {

std::string PlayedCard::text() const {
  return "seat" + std::to_string(seat) + ":" + card.text();
}

std::optional<Suit> Trick::ledSuit() const {
  if (empty()) return std::nullopt;
  return _plays[0].card.suit;
}

bool beats(Card challenger, Card best, Suit led, std::optional<Suit> trump) {
  const bool challengerTrumps = trump && challenger.suit == *trump;
  const bool bestTrumps = trump && best.suit == *trump;
  // With one trump between them the trump wins whatever the ranks; two trumps share a suit and go
  // on to the rank test.
  if (challengerTrumps != bestTrumps) return challengerTrumps;
  if (challenger.suit == best.suit) return rankOrder(challenger.rank) > rankOrder(best.rank);
  return challenger.suit == led;
}

std::optional<PlayedCard> Trick::winner() const {
  if (empty()) return std::nullopt;
  PlayedCard best = _plays[0];
  // The led suit stays that of play 0 even after a trump becomes best.
  for (int i = 1; i < _count; ++i)
    if (beats(_plays[i].card, best.card, _plays[0].card.suit, trump)) best = _plays[i];
  return best;
}

int Trick::points() const {
  int sum = 0;
  for (const PlayedCard& played : plays()) sum += played.card.points();
  return sum;
}

namespace {
Cards ofSuit(const Cards& hand, Suit suit) {
  Cards out;
  std::copy_if(hand.begin(), hand.end(), std::back_inserter(out),
               [suit](Card card) { return card.suit == suit; });
  return out;
}
}  // namespace

LegalPlays followOptions(const Cards& hand, const Trick& trick, const GameRules& rules) {
  if (auto led = trick.ledSuit()) {
    Cards follow = ofSuit(hand, *led);
    if (!follow.empty()) return {std::move(follow), PlayLimit::followSuit};
  }
  if (rules.mustTrumpWhenVoid && trick.trump) {
    // Empty too when trump was led, since the seat is already void in it.
    Cards trumps = ofSuit(hand, *trick.trump);
    if (!trumps.empty()) return {std::move(trumps), PlayLimit::trumpWhenVoid};
  }
  return {hand, PlayLimit::none};
}

LegalPlays leadOptions(const Cards& hand, int seat, std::optional<Suit> trump,
                       std::optional<int> trumpDeclarerSeat, const GameRules& rules) {
  // An empty declarer differs from every seat, so a trump without a declarer restricts everyone.
  if (rules.forbidLeadingBorrowedTrump && trump && trumpDeclarerSeat != seat) {
    Cards others;
    std::copy_if(hand.begin(), hand.end(), std::back_inserter(others),
                 [&](Card card) { return card.suit != *trump; });
    if (!others.empty()) return {std::move(others), PlayLimit::borrowedTrump};
  }
  return {hand, PlayLimit::none};
}

LegalPlays playOptions(const Cards& hand, const Trick& trick, int seat,
                       std::optional<int> trumpDeclarerSeat, const GameRules& rules) {
  // An empty trick has no led suit, so followOptions would wrongly apply compulsory trumping to a
  // lead.
  if (trick.empty()) return leadOptions(hand, seat, trick.trump, trumpDeclarerSeat, rules);
  return followOptions(hand, trick, rules);
}

}  // namespace ledrin
