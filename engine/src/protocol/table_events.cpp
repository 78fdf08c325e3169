/*
 * Turns each engine notification into one sink call per seat and remembers between notifications
 * what later events need. A handler stores what its notification changes before it sends, through
 * `_toAll` when the three seats get the same event or `_toEach` when the contents depend on the
 * seat. Sending is synchronous: the sink has run for the seats by the time the handler returns its
 * ready task. The order of calls matters, since `onDeal` starts the hand from the seat left by
 * `beginHand`, and later handlers build on the declarer, contract and widow knowledge set before
 * them.
 */
#include "table_events.h"

#include <utility>

namespace ledrin {

TableEvents::TableEvents(GameRules rules, Sink sink)
    : _rules(std::move(rules)), _sink(std::move(sink)) {}

// Clearing the high seat here as well as in `onDeal` keeps `currentHighSeat` from naming a bidder
// of the previous hand in the time between the two calls.
void TableEvents::beginHand(int firstBidder) {
  _firstBidder = firstBidder;
  _highSeat.reset();
}

// The callers pass a temporary, so the reference handed to the sink is good only during the call;
// a sink that queues events must copy them.
Task<void> TableEvents::_toAll(const GameEvent& event) {
  for (int seat = 0; seat < kSeatCount; ++seat) _sink(seat, event);
  return Task<void>::ready();
}

Task<void> TableEvents::_toEach(const std::function<GameEvent(int seat)>& eventFor) {
  for (int seat = 0; seat < kSeatCount; ++seat) _sink(seat, eventFor(seat));
  return Task<void>::ready();
}

// ---- Deal and auction ----

Task<void> TableEvents::onDeal(const Deal& deal) {
  _highSeat.reset();
  // Until a notification names a declarer the first bidder stands in, so an event that carries
  // `_declarer` cannot show the one of the previous hand.
  _declarer = _firstBidder;
  _contract = 0;
  _widow = deal.widow;
  _knowsWidow = {};
  _lastTrickWinner = 0;
  return _toEach([&](int seat) { return DealEvent{deal.hands[seat], _firstBidder}; });
}

Task<void> TableEvents::onGoldenDeal() {
  return _toAll(GoldenDealEvent{});
}

Task<void> TableEvents::onBid(int seat, Bid bid) {
  // Amounts are not compared: the latest bid that is not a pass becomes the high, which relies on
  // bids arriving in rising order.
  if (!bid.isPass) _highSeat = seat;
  return _toAll(BidEvent{seat, bid.isPass, bid.isPass ? 0 : bid.amount});
}

Task<void> TableEvents::onAuctionWon(int declarer, Points contract) {
  _declarer = declarer;
  _contract = contract;
  return _toAll(AuctionWonEvent{declarer, contract});
}

// ---- Hidden game and widow ----

Task<void> TableEvents::onHiddenGame(int declarer, Points contract) {
  _declarer = declarer;
  _contract = contract;
  return _toAll(HiddenGameEvent{declarer, contract});
}

WidowRevealedEvent TableEvents::_widowFor(int seat, bool shown) const {
  if (_knowsWidow[seat]) return WidowRevealedEvent{_widow, shown};
  return WidowRevealedEvent{std::nullopt, shown};
}

// The declarer sees the widow even when the table does not: it is asked whether to abandon a
// hidden game with the widow in view, and otherwise takes it straight into its hand.
Task<void> TableEvents::onWidowRevealed(bool shown) {
  // Knowledge only accumulates within a hand, so a later call with `shown` false takes nothing
  // back. With declarer 1 and `shown` false after a deal, the flags become {false, true, false}:
  // seat 1 gets the cards, seats 0 and 2 get the event without them. `_declarer` must be set
  // before this runs.
  for (int seat = 0; seat < kSeatCount; ++seat)
    _knowsWidow[seat] = _knowsWidow[seat] || shown || seat == _declarer;
  return _toEach([&](int seat) { return GameEvent(_widowFor(seat, shown)); });
}

Task<void> TableEvents::onUnhide(int declarer, Points restoredContract) {
  _declarer = declarer;
  _contract = restoredContract;
  const bool reopened = !_rules.unhiderTakesWidowUncontested;
  // A reopened auction starts from the abandoned contract, held by the declarer.
  if (reopened) _highSeat = declarer;
  return _toAll(UnhideEvent{declarer, restoredContract, reopened});
}

Task<void> TableEvents::onWidowTaken(int declarer) {
  _declarer = declarer;
  if (!_knowsWidow[declarer]) {
    _knowsWidow[declarer] = true;
    _sink(declarer, WidowRevealedEvent{_widow, false});
  }
  return _toAll(WidowTakenEvent{declarer});
}

Task<void> TableEvents::onRedeal() {
  return _toAll(RedealEvent{_declarer});
}

// ---- Distribution, gifts and raise ----

Task<void> TableEvents::onDistribute(int declarer) {
  _declarer = declarer;
  return _toAll(DistributeEvent{declarer, _contract});
}

Task<void> TableEvents::onGift(int toSeat, Card card, bool shown) {
  return _toEach([&](int seat) {
    // Declarer 0 giving seat 2 a card face down: seats 0 and 2 get the card, seat 1 learns only
    // who gave to whom.
    const bool sees = shown || seat == _declarer || seat == toSeat;
    return GiftEvent{_declarer, toSeat, sees ? std::optional<Card>(card) : std::nullopt, shown};
  });
}

Task<void> TableEvents::onContractRaised(Points contract) {
  // Reads the old contract and stores the new one in one step: from 100 to 120 the event says 100
  // and 120, and a further raise would start from 120.
  const Points from = std::exchange(_contract, contract);
  return _toAll(ContractRaisedEvent{_declarer, from, contract});
}

// ---- Tricks ----

Task<void> TableEvents::onTrickStart(int trickIndex) {
  const int leader = trickIndex == 0 ? _declarer : _lastTrickWinner;
  return _toAll(TrickStartEvent{leader, trickIndex});
}

Task<void> TableEvents::onMarriage(int seat, Suit suit, Points points) {
  return _toAll(MarriageEvent{seat, suit, points});
}

Task<void> TableEvents::onFourAcesBonus(int seat) {
  return _toAll(FourAcesEvent{seat});
}

Task<void> TableEvents::onCardPlayed(int seat, Card card, const Trick&) {
  return _toAll(CardPlayedEvent{seat, card});
}

Task<void> TableEvents::onTrickWon(int winner, int points) {
  _lastTrickWinner = winner;
  return _toAll(TrickWonEvent{winner, points});
}

// ---- Hand and match ----

Task<void> TableEvents::onHandFinished(const HandPlayOutcome& outcome) {
  // The engine gives no tally for a redeal or a distribution, where no trick is played.
  std::optional<PerSeat<Points>> trickPoints, marriagePoints;
  if (outcome.tally) {
    trickPoints = outcome.tally->trickPoints;
    marriagePoints = outcome.tally->marriagePoints;
  }
  return _toAll(HandFinishedEvent{outcome.contract, outcome.declarerSeat, outcome.distributed,
                                  outcome.hiddenGame, outcome.redeal, trickPoints, marriagePoints});
}

Task<void> TableEvents::onHandScored(const HandRecord& record) {
  return _toAll(HandScoredEvent{record});
}

Task<void> TableEvents::onMatchFinished(const MatchResult& result) {
  return _toAll(MatchFinishedEvent{result.winner, result.scores});
}

}  // namespace ledrin
