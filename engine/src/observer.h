#pragma once

// The observer interface: the engine reports every step and awaits each notification before it
// goes on, which lets the table pace the game. Every notification does nothing by default, so an
// observer overrides only what it shows. Arguments passed by reference stay valid until the
// notification's task finishes; an observer copies what it keeps.

#include "bidding.h"
#include "card.h"
#include "deck.h"
#include "outcome.h"
#include "task.h"
#include "trick.h"

namespace ledrin {

class GameObserver {
 public:
  virtual ~GameObserver() = default;

  virtual Task<void> onDeal(const Deal& /*deal*/) { return Task<void>::ready(); }
  virtual Task<void> onGoldenDeal() { return Task<void>::ready(); }
  virtual Task<void> onBid(int /*seat*/, Bid /*bid*/) { return Task<void>::ready(); }
  virtual Task<void> onAuctionWon(int /*declarer*/, Points /*contract*/) {
    return Task<void>::ready();
  }
  virtual Task<void> onHiddenGame(int /*declarer*/, Points /*contract*/) {
    return Task<void>::ready();
  }
  virtual Task<void> onWidowRevealed(bool /*shown*/) { return Task<void>::ready(); }
  virtual Task<void> onUnhide(int /*declarer*/, Points /*restoredContract*/) {
    return Task<void>::ready();
  }
  virtual Task<void> onWidowTaken(int /*declarer*/) { return Task<void>::ready(); }
  virtual Task<void> onRedeal() { return Task<void>::ready(); }
  virtual Task<void> onDistribute(int /*declarer*/) { return Task<void>::ready(); }
  virtual Task<void> onGift(int /*toSeat*/, Card /*card*/, bool /*shown*/) {
    return Task<void>::ready();
  }
  virtual Task<void> onContractRaised(Points /*contract*/) { return Task<void>::ready(); }
  virtual Task<void> onTrickStart(int /*trickIndex*/) { return Task<void>::ready(); }
  virtual Task<void> onMarriage(int /*seat*/, Suit /*suit*/, Points /*points*/) {
    return Task<void>::ready();
  }
  virtual Task<void> onFourAcesBonus(int /*seat*/) { return Task<void>::ready(); }
  virtual Task<void> onCardPlayed(int /*seat*/, Card /*card*/, const Trick& /*trick*/) {
    return Task<void>::ready();
  }
  virtual Task<void> onTrickWon(int /*winner*/, int /*points*/) { return Task<void>::ready(); }
  virtual Task<void> onHandFinished(const HandPlayOutcome& /*outcome*/) {
    return Task<void>::ready();
  }
  virtual Task<void> onHandScored(const HandRecord& /*record*/) { return Task<void>::ready(); }
  virtual Task<void> onMatchFinished(const MatchResult& /*result*/) { return Task<void>::ready(); }
};

}  // namespace ledrin
