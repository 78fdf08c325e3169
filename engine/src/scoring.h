#pragma once

// Turns the result of one hand into new match scores and the per-seat counters that carry from
// hand to hand: barrel attempts and falls, distributions, bolts. Pure: it reads the state it is
// given and returns a new one.

#include <optional>

#include "card.h"
#include "outcome.h"
#include "rules.h"

namespace ledrin {

// The per-seat state that scoring reads and renews.
struct MatchCounters {
  PerSeat<Points> scores{};
  PerSeat<Points> barrelAttempts{};  // hands spent on the barrel in the current stay
  PerSeat<Points> barrelFalls{};     // falls so far (reset by the third-fall rule)
  PerSeat<Points> distributionCounts{};
  PerSeat<Points> boltCounts{};   // bolts toward the total-bolts penalty
  PerSeat<Points> boltsInARow{};  // bolts toward the in-a-row penalty

  friend bool operator==(const MatchCounters&, const MatchCounters&) = default;
};

// The scored result of one hand: the renewed counters and what happened to each seat.
struct HandOutcome {
  MatchCounters counters;
  bool madeContract = false;  // false for a distribution
  PerSeat<bool> mounted{};
  PerSeat<bool> fellOff{};
  std::optional<int> winner;
  PerSeat<bool> tookBolt{};
  PerSeat<ScoreEvent> events{};

  friend bool operator==(const HandOutcome&, const HandOutcome&) = default;
};

// What scoring needs to know of a played hand.
struct ScoredHand {
  int declarerSeat = 0;
  Points contract = 0;
  bool doubled = false;          // a golden deal or a hidden game
  bool hiddenGame = false;       // for the hidden-game bolt rule
  PerSeat<Points> handPoints{};  // trick points plus marriage points
  bool distributed = false;
  std::optional<int> fourNinesSeat{};  // the seat dealt four nines, for the four-nines bonus
};

struct DistributeCost {
  Points opponentPoints = 0;  // what each opponent receives
  Points declarerCost = 0;    // what the declarer loses
  friend bool operator==(const DistributeCost&, const DistributeCost&) = default;
};

class Scoring {
 public:
  explicit Scoring(GameRules rules) : rules(std::move(rules)) {}

  // Scores a played hand. `before.distributionCounts` pass through unchanged.
  HandOutcome score(const MatchCounters& before, const ScoredHand& hand) const;
  // Scores a hand the declarer conceded: each opponent receives the distribution's points, the
  // declarer loses its cost (or spends a barrel attempt) and takes no bolt.
  HandOutcome distribute(const MatchCounters& before, int declarerSeat, Points contract,
                         bool doubled, bool hiddenGame) const;
  // The price of a distribution for a declarer with `earlierDistributions` so far.
  DistributeCost distributeCost(Points earlierDistributions, Points contract) const;

  // Hand points rounded by magnitude to a multiple of `roundToNearest` (no rounding at 1 or
  // less); ties of an even step round toward zero.
  Points round(Points value) const;

  GameRules rules;

 private:
  bool _onBarrel(Points score) const { return score == rules.barrelThreshold; }
  void _scoreDeclarer(HandOutcome& out, const MatchCounters& before, const ScoredHand& hand) const;
  void _scoreOtherSeat(HandOutcome& out, const MatchCounters& before, const ScoredHand& hand,
                       int seat) const;
  void _spendBarrelAttempt(HandOutcome& out, int seat) const;
  void _fallOff(HandOutcome& out, int seat, Points newScore) const;
  void _clampToBarrel(HandOutcome& out, int seat, Points oldScore) const;
  void _applyFourNinesBonus(HandOutcome& out, const ScoredHand& hand) const;
  void _applyBolts(HandOutcome& out, const MatchCounters& before, const ScoredHand& hand) const;
  void _applyBarrelCrowding(HandOutcome& out, const MatchCounters& before) const;
  void _applyTraps(HandOutcome& out) const;
  void _resetAttempts(HandOutcome& out) const;
};

}  // namespace ledrin
