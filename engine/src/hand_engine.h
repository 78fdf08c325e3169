#pragma once

// Runs one hand, from a finished deal to the outcome the match engine scores: the auction, the
// hidden game and its abandonment, the widow, the redeal after the widow, the distribution, the
// two gifts, the raise, the eight tricks and the tally. It asks the seats for every decision,
// checks each answer, and reports every step to the observer in a fixed order. One engine serves
// exactly one hand.

#include <memory>
#include <optional>

#include "ai/belief.h"
#include "bidding.h"
#include "controller.h"
#include "deck.h"
#include "observer.h"
#include "outcome.h"
#include "rules.h"
#include "task.h"
#include "trick.h"

namespace ledrin {

class HandEngine {
 public:
  HandEngine(Seats seats, Deal deal, PerSeat<Points> distributionCounts, int firstBidder,
             bool goldenRingArmed, std::shared_ptr<GameObserver> observer, PerSeat<bool> onBarrel,
             GameRules rules, PerSeat<Points> runningScores);

  // Plays the hand. Errors (an illegal bid, gift, card or marriage) end it and pass through.
  Task<HandPlayOutcome> run();

  // Whether the declarer is offered the hidden game.
  bool mayPlayHidden() const;
  // Whether the declarer is offered the distribution.
  bool mayDistribute() const;

  // An ending imposed while the hand runs: it stops trick play before the next trick, skips the
  // distribution question, and replaces the tally.
  std::optional<ForcedHandEnding> forcedEnding;

  const PerSeat<Cards>& hands() const { return _hands; }
  std::optional<Suit> trump() const { return _trump; }
  int declarerSeat() const { return _declarerSeat; }
  Points contract() const { return _contract; }
  bool hiddenGame() const { return _hiddenGame; }
  int tricksPlayed() const { return _tricksPlayed; }
  const BeliefSystem& beliefSystem() const { return _beliefs; }

 private:
  struct AuctionResult {
    int declarerSeat;
    Points contract;
  };

  Task<AuctionResult> _runAuction(Points high, std::optional<int> highSeat);
  Task<AuctionResult> _reopenAuction(Points high, int seat) { return _runAuction(high, seat); }
  BidContext _bidContext(int seat, Points high, bool mustOpen) const;
  Task<void> _offerHiddenGame();
  bool _widowShownToTable() const;
  Task<void> _offerUnhide(Points auctionContract);
  Task<void> _takeWidow(bool shown);
  bool _thrownInAfterWidow() const;
  DiscardContext _discardContext() const;
  Task<bool> _distributes(const DiscardContext& context);
  void _validateGifts(const CardGifts& gifts, const std::vector<int>& opponents) const;
  Task<void> _giveAway(const DiscardContext& context);
  Task<void> _offerRaise();
  Task<void> _playTricks();
  Task<int> _playTrick(int leader);
  PlayContext _playContext(int seat, const Trick& trick, Cards legal, SuitSet declarable) const;
  Task<void> _applyMarriage(int seat, const Play& play, bool leads, SuitSet declarable);
  Task<void> _applyFourAcesLeadBonus(int seat, const Play& play, bool leads);
  HandTally _finalTally() const;
  Task<HandPlayOutcome> _finish(HandPlayOutcome outcome);
  HandPlayOutcome _outcome() const;

  Seats _seats;
  Deal _deal;
  PerSeat<Points> _distributionCounts;
  int _firstBidder;
  bool _goldenRingArmed;
  std::shared_ptr<GameObserver> _observer;
  PerSeat<bool> _onBarrel;
  GameRules _rules;
  PerSeat<Points> _runningScores;

  PerSeat<Cards> _hands;
  // One list per seat for every bidding turn of the hand; the hands do not change until the
  // widow is taken, and seats cache their valuation under the list's id.
  PerSeat<SharedCards> _auctionHands;
  std::optional<Suit> _trump;
  std::optional<int> _trumpDeclarerSeat;
  int _declarerSeat = 0;
  Points _contract = 0;
  bool _hiddenGame = false;
  PerSeat<Points> _bids{};
  PerSeat<Points> _declaredMarriages{};
  int _tricksPlayed = 0;
  PerSeat<Points> _trickPoints{};
  PerSeat<Points> _marriagePoints{};
  BeliefSystem _beliefs;
};

}  // namespace ledrin
