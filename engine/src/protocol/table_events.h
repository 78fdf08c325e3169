#pragma once

// The events of a server-run match, one stream per seat. The server's match engine notifies this
// observer as it would notify a local table; each notification becomes one protocol event per
// seat, in server seats, holding only what that seat may see: its own hand in the deal, the widow
// when it was shown to the table or the seat holds it, a gifted card when the seat gives or
// receives it or it was shown face up.
//
// The observer's notifications do not say everything an event carries, so the hand's public state
// is tracked here: the first bidder (given by `beginHand`), the high seat of the auction, the
// declarer, the contract (for "from" of a raise and the distribution), the widow, and the leader
// of each trick (the declarer leads the first, each trick's winner the next).
//
// Every stream follows the engine's notifications one for one, with one addition: when an
// abandoned hidden game reopens the auction and another seat wins it, that seat takes a widow it
// has never seen, so it first receives a "widowRevealed" of its own (not shown to the table),
// just before "widowTaken". Without it that seat's table would put cards it cannot name into its
// own hand. "turn" events are not made here: the room sends them when it asks a seat.

#include <functional>
#include <optional>

#include "../card.h"
#include "../observer.h"
#include "../rules.h"
#include "events.h"

namespace ledrin {

class TableEvents : public GameObserver {
 public:
  // Called once per receiving seat of each event, seats in ascending order.
  using Sink = std::function<void(int seat, const GameEvent& event)>;

  // The rules say whether abandoning a hidden game reopens the auction, which the notification
  // leaves out.
  TableEvents(GameRules rules, Sink sink);

  // To be called before every deal (the match engine's hand-start snapshot holds the seat): the
  // deal notification does not name who bids first.
  void beginHand(int firstBidder);
  // The seat of the highest bid of the running auction; none before the first bid. During an
  // auction reopened by an abandoned hidden game, the declarer who abandoned it holds the high.
  std::optional<int> currentHighSeat() const { return _highSeat; }

  Task<void> onDeal(const Deal& deal) override;
  Task<void> onGoldenDeal() override;
  Task<void> onBid(int seat, Bid bid) override;
  Task<void> onAuctionWon(int declarer, Points contract) override;
  Task<void> onHiddenGame(int declarer, Points contract) override;
  Task<void> onWidowRevealed(bool shown) override;
  Task<void> onUnhide(int declarer, Points restoredContract) override;
  Task<void> onWidowTaken(int declarer) override;
  Task<void> onRedeal() override;
  Task<void> onDistribute(int declarer) override;
  Task<void> onGift(int toSeat, Card card, bool shown) override;
  Task<void> onContractRaised(Points contract) override;
  Task<void> onTrickStart(int trickIndex) override;
  Task<void> onMarriage(int seat, Suit suit, Points points) override;
  Task<void> onFourAcesBonus(int seat) override;
  Task<void> onCardPlayed(int seat, Card card, const Trick& trick) override;
  Task<void> onTrickWon(int winner, int points) override;
  Task<void> onHandFinished(const HandPlayOutcome& outcome) override;
  Task<void> onHandScored(const HandRecord& record) override;
  Task<void> onMatchFinished(const MatchResult& result) override;

 private:
  Task<void> _toAll(const GameEvent& event);
  // `eventFor(seat)` gives each seat's own version of one event.
  Task<void> _toEach(const std::function<GameEvent(int seat)>& eventFor);
  WidowRevealedEvent _widowFor(int seat, bool shown) const;

  GameRules _rules;
  Sink _sink;

  int _firstBidder = 0;
  std::optional<int> _highSeat;
  int _declarer = 0;
  Points _contract = 0;
  Cards _widow;
  PerSeat<bool> _knowsWidow{};
  int _lastTrickWinner = 0;
};

}  // namespace ledrin
