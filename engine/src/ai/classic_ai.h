#pragma once

// The rule-based computer player: a seat that wires the hand estimator, the bidding logic, the
// discard search, the play heuristics and the deliberate search together. It answers every
// question at once; its only sources of variety are its own seeded generator and its play style.
//
// The level (0 easy, 1 normal, 2 hard) sets the estimator's winner-table column, the opening-jump
// chance, the hidden-game threshold and the end-game search horizon; lower levels are weaker
// mostly through the last of these, the way a person who does not count the last tricks is.

#include <cstdint>
#include <optional>

#include "../controller.h"
#include "../rng.h"
#include "bidding_ai.h"
#include "discard_search.h"
#include "minimax.h"
#include "play_ai.h"

namespace ledrin {

// What the classic level changes in trick play: the most cards a seat may hold for its end-game
// search to decide the card. A beginner (0) plays every card by the heuristics, an average club
// player (1) works out only the last two tricks, and the hard player (2) searches whenever
// `shouldDeliberate` allows.
int endgameSearchHorizon(int level);

class ClassicAi : public PlayerController {
 public:
  // `level` 0..2 (see AiDifficulty); `style` 0..4 shapes only the deliberate search.
  ClassicAi(int level, GameRandom random, int style = 0);

  Task<Bid> bid(BidContext context) override;
  Task<bool> wantsHiddenGame(HiddenGameContext context) override;
  Task<bool> wantsToUnhide(UnhideContext context) override;
  Task<bool> wantsToDistribute(DiscardContext context) override;
  Task<CardGifts> discard(DiscardContext context) override;
  Task<std::optional<Points>> raiseContract(RaiseContext context) override;
  Task<Play> play(PlayContext context) override;

  int level() const { return _level; }
  int style() const { return _style; }
  GameRandom& random() { return _random; }
  // Positions visited by this seat's deliberate searches so far, for speed measurements.
  std::uint64_t searchNodes() const { return _searchMemory.nodes; }

  // The synchronous answers behind the seat operations, for callers that embed this player.
  Bid decideBid(const BidContext& context);
  const DiscardOutcome& discardOutcome(const DiscardContext& context);
  // The plan of the most recent discard search, if any; the person's automatic raise reads it.
  const std::optional<DiscardOutcome>& lastDiscardPlan() const { return _discardOutcome; }
  Play decidePlay(const PlayContext& context);

 private:
  int _level;
  GameRandom _random;
  int _style;
  BiddingAi _bidding;
  DiscardSearch _discardSearch;
  // Per-hand caches, keyed by the identity of the hand list the engine hands over: one ceiling
  // for every bidding turn of a dealt hand, one search for the distribution, discard and raise.
  std::optional<std::uint64_t> _biddingHand;
  int _biddingCeiling = 0;
  std::optional<std::uint64_t> _discardHand;
  std::optional<DiscardOutcome> _discardOutcome;
  // Kept across the seat's play decisions: positions searched for one card recur in the next.
  DeliberateMemory _searchMemory;
};

}  // namespace ledrin
