#pragma once

// Writes every engine notification as one readable line. `ledrin-sim play` prints it; the checker
// compares the trace of a hand with the trace of its replay, so it names every detail that a
// replay must reproduce.

#include <ostream>
#include <string>

#include "observer.h"

namespace ledrin::sim {

class TraceObserver : public GameObserver {
 public:
  explicit TraceObserver(std::ostream& out) : _out(out) {}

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
  Task<void> _line(const std::string& text);

  std::ostream& _out;
  std::string _trickLine;
};

std::string seatName(int seat);

}  // namespace ledrin::sim
