#include "scoring.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace ledrin {

namespace {

// Fixed by the house rule's wording; never doubled, even in a golden deal.
constexpr Points kFourNinesBonus = 120;

// Smallest multiple of `step` (> 0) not below `value`. Division truncates toward zero, so the
// truncated multiple is already the answer for negative values.
Points roundUpToMultiple(Points value, Points step) {
  const Points truncated = value / step * step;
  return truncated < value ? truncated + step : truncated;
}

}  // namespace

Points Scoring::round(Points value) const {
  const Points step = rules.roundToNearest;
  if (step <= 1) return value;
  // Rounding the magnitude keeps a negative value symmetric with its positive twin instead of
  // drifting toward minus infinity, as floor-based rounding would.
  const Points magnitude = value < 0 ? -value : value;
  Points rounded = magnitude / step * step;
  if (magnitude - rounded > step / 2) rounded += step;
  return value < 0 ? -rounded : rounded;
}

// The steps run in a fixed order, and a later step's event replaces an earlier one for the same
// seat, so each seat reports only the last thing that happened to it:
//   1. each seat's hand result and barrel stay, in seat order
//   2. four-nines bonus   3. bolts   4. barrel crowding   5. traps   6. barrel attempts reset
// Crowding reads the mounts of steps 1-2, and the attempts reset reads the final scores.
HandOutcome Scoring::score(const MatchCounters& before, const ScoredHand& hand) const {
  HandOutcome out;
  out.counters = before;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (seat == hand.declarerSeat)
      _scoreDeclarer(out, before, hand);
    else
      _scoreOtherSeat(out, before, hand, seat);
  }
  _applyFourNinesBonus(out, hand);
  _applyBolts(out, before, hand);
  _applyBarrelCrowding(out, before);
  _applyTraps(out);
  _resetAttempts(out);
  return out;
}

HandOutcome Scoring::distribute(const MatchCounters& before, int declarerSeat, Points contract,
                                bool doubled, bool hiddenGame) const {
  const DistributeCost cost = distributeCost(before.distributionCounts[declarerSeat], contract);
  // Scoring the concession as a failed contract of `declarerCost` reuses every barrel rule: a
  // declarer on the barrel spends an attempt rather than paying.
  ScoredHand hand{.declarerSeat = declarerSeat,
                  .contract = cost.declarerCost,
                  .doubled = doubled,
                  .hiddenGame = hiddenGame,
                  .distributed = true};
  for (int seat = 0; seat < kSeatCount; ++seat)
    if (seat != declarerSeat) hand.handPoints[seat] = cost.opponentPoints;
  HandOutcome out = score(before, hand);
  out.madeContract = false;
  ++out.counters.distributionCounts[declarerSeat];
  return out;
}

DistributeCost Scoring::distributeCost(Points earlierDistributions, Points contract) const {
  DistributeCost cost;
  cost.opponentPoints = rules.flatDistribution60 ? 60 : roundUpToMultiple(contract, 10) / 2;
  const bool third = rules.subtract120OnThirdDistribution && (earlierDistributions + 1) % 3 == 0;
  if (rules.distributionCostsNothing)
    cost.declarerCost = 0;
  else
    cost.declarerCost = third ? rules.barrelPenalty : contract;
  return cost;
}

void Scoring::_scoreDeclarer(HandOutcome& out, const MatchCounters& before,
                             const ScoredHand& hand) const {
  const int seat = hand.declarerSeat;
  const Points own = hand.handPoints[seat];
  const Points points = rules.roundDeclarerOwnGame ? round(own) : own;
  const bool made = !hand.distributed && points >= hand.contract;
  const Points change = (hand.doubled ? 2 : 1) * (made ? hand.contract : -hand.contract);
  const Points old = before.scores[seat];
  out.madeContract = made;

  if (!_onBarrel(old)) {
    out.counters.scores[seat] = old + change;
    _clampToBarrel(out, seat, old);
  } else if (made) {
    // The winner climbs from the barrel to the goal. Every match that starts now has its barrel
    // below the goal (`rulesProblem`), so no winner's score drops; a barrel at or above the goal
    // comes only from a match an earlier version recorded, which is scored as it was played so
    // that it replays as recorded.
    out.counters.scores[seat] = rules.winningScore + (rules.mustExceedWinningScore ? 1 : 0);
    out.winner = seat;
  } else if (rules.oneAttemptOnBarrel && hand.contract > rules.maxBidWithoutMarriage) {
    // A contract that needed a marriage is the seat's one try: it pays at least the barrel
    // penalty, more when the doubled contract is dearer.
    const Points loss = std::max(std::abs(change), rules.barrelPenalty);
    _fallOff(out, seat, rules.barrelThreshold - loss);
  } else {
    _spendBarrelAttempt(out, seat);
  }
}

void Scoring::_scoreOtherSeat(HandOutcome& out, const MatchCounters& before, const ScoredHand& hand,
                              int seat) const {
  const Points old = before.scores[seat];
  // Only a contract of its own takes a seat off the barrel upward; defending merely uses time.
  if (_onBarrel(old)) {
    _spendBarrelAttempt(out, seat);
    return;
  }
  out.counters.scores[seat] = old + (hand.doubled ? 2 : 1) * round(hand.handPoints[seat]);
  _clampToBarrel(out, seat, old);
}

void Scoring::_spendBarrelAttempt(HandOutcome& out, int seat) const {
  if (rules.barrelAttempts < 1) return;  // unlimited stay: nothing to count
  if (++out.counters.barrelAttempts[seat] >= rules.barrelAttempts)
    _fallOff(out, seat, rules.barrelThreshold - rules.barrelPenalty);
}

void Scoring::_fallOff(HandOutcome& out, int seat, Points newScore) const {
  MatchCounters& counters = out.counters;
  counters.scores[seat] = newScore;
  counters.barrelAttempts[seat] = 0;
  out.fellOff[seat] = true;
  out.events[seat] = ScoreEvent::fellOffBarrel;
  if (++counters.barrelFalls[seat] > 2 && rules.resetToZeroAfterThreeCasks) {
    counters.scores[seat] = 0;
    counters.barrelFalls[seat] = 0;
    out.events[seat] = ScoreEvent::barrelZeroed;
  }
}

void Scoring::_clampToBarrel(HandOutcome& out, int seat, Points oldScore) const {
  Points& score = out.counters.scores[seat];
  if (oldScore >= rules.barrelThreshold || score < rules.barrelThreshold) return;
  score = rules.barrelThreshold;
  out.mounted[seat] = true;
  out.events[seat] = ScoreEvent::mountedBarrel;
}

void Scoring::_applyFourNinesBonus(HandOutcome& out, const ScoredHand& hand) const {
  if (!rules.fourNinesBonus || !hand.fourNinesSeat) return;
  const int seat = *hand.fourNinesSeat;
  Points& score = out.counters.scores[seat];
  if (score >= rules.barrelThreshold) return;
  const Points old = score;
  score += kFourNinesBonus;
  _clampToBarrel(out, seat, old);
}

void Scoring::_applyBolts(HandOutcome& out, const MatchCounters& before,
                          const ScoredHand& hand) const {
  const bool heavy = (hand.doubled && rules.doubleBoltsInGolden) ||
                     (hand.hiddenGame && rules.doubleBoltsInHiddenGame);
  const Points weight = heavy ? 2 : 1;
  const Points penalty = (hand.doubled ? 2 : 1) * rules.zeroWinsPenalty;
  MatchCounters& counters = out.counters;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    // Barrel seats score nothing as defenders, so an empty hand is no failure of theirs.
    if (_onBarrel(before.scores[seat])) continue;
    if (hand.handPoints[seat] != 0) {
      counters.boltsInARow[seat] = 0;
      continue;
    }
    const bool declarer = seat == hand.declarerSeat;
    if (declarer && (rules.declarerAvoidsBolt || hand.distributed)) continue;

    counters.boltCounts[seat] += weight;
    counters.boltsInARow[seat] += weight;
    out.tookBolt[seat] = true;
    const bool totalFires =
        rules.boltsTotalPenalty && counters.boltCounts[seat] >= rules.zeroWinsInARowLimit;
    const bool rowFires =
        rules.boltsInARowPenalty && counters.boltsInARow[seat] >= rules.zeroWinsInARowLimit;
    if (!totalFires && !rowFires) continue;
    counters.scores[seat] -= penalty;
    out.events[seat] = ScoreEvent::boltPenalty;
    if (totalFires) counters.boltCounts[seat] = 0;
    if (rowFires) counters.boltsInARow[seat] = 0;
  }
}

void Scoring::_applyBarrelCrowding(HandOutcome& out, const MatchCounters& before) const {
  const Points fallScore = rules.barrelThreshold - rules.barrelPenalty;
  const PerSeat<Points>& scores = out.counters.scores;

  // A seat that already fell this hand is no longer on the barrel and is not thrown twice.
  if (rules.knockOthersOffBarrelOnMount && std::ranges::any_of(out.mounted, std::identity{})) {
    for (int seat = 0; seat < kSeatCount; ++seat)
      if (!out.mounted[seat] && _onBarrel(before.scores[seat]) && _onBarrel(scores[seat]))
        _fallOff(out, seat, fallScore);
  }

  if (!rules.singleSeatOnBarrel) return;
  const auto seated = std::ranges::count_if(scores, [this](Points s) { return _onBarrel(s); });
  if (seated < 2) return;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (!_onBarrel(scores[seat])) continue;
    _fallOff(out, seat, fallScore);
    out.mounted[seat] = false;
  }
}

void Scoring::_applyTraps(HandOutcome& out) const {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    Points& score = out.counters.scores[seat];
    const bool high = rules.trapsEnabled && score == rules.trapHigh;
    // A zero lower trap would fire on every untouched zero score, so it counts as switched off.
    const bool low = rules.trapLowEnabled && rules.trapLow != 0 && score == rules.trapLow;
    if (!high && !low) continue;
    score = 0;
    out.events[seat] = ScoreEvent::trap;
  }
}

void Scoring::_resetAttempts(HandOutcome& out) const {
  // Attempts count hands of one stay: they survive only for a seat that stays on the barrel it
  // already sat on, and a fresh mount starts counting from zero.
  for (int seat = 0; seat < kSeatCount; ++seat)
    if (!_onBarrel(out.counters.scores[seat]) || out.mounted[seat])
      out.counters.barrelAttempts[seat] = 0;
}

}  // namespace ledrin
