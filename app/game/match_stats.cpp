#include "match_stats.h"

#include <algorithm>
#include <numeric>

namespace ledrin::app {

namespace {

// Stored records may carry lists shorter than the seat count (older saves).
bool tookBoltFor(const HandRecord& record, int seat) {
  return seat >= 0 && seat < int(record.tookBolt.size()) && record.tookBolt[seat];
}

std::optional<Points> scoreAfterFor(const HandRecord& record, int seat) {
  if (seat < 0 || seat >= int(record.scoresAfter.size())) return std::nullopt;
  return record.scoresAfter[seat];
}

HandTagKind tagKindOf(ScoreEvent event) {
  switch (event) {
    case ScoreEvent::mountedBarrel:
      return HandTagKind::barrel;
    case ScoreEvent::fellOffBarrel:
      return HandTagKind::offBarrel;
    case ScoreEvent::barrelZeroed:
      return HandTagKind::reset;
    case ScoreEvent::boltPenalty:
      return HandTagKind::penalty;
    case ScoreEvent::trap:
      return HandTagKind::trap;
    case ScoreEvent::none:
      break;
  }
  return HandTagKind::none;
}

}  // namespace

std::vector<int> boltsPerSeat(std::span<const HandRecord> history, int seatCount) {
  std::vector<int> bolts(seatCount, 0);
  for (const HandRecord& record : history) {
    for (int seat = 0; seat < seatCount; ++seat) {
      if (tookBoltFor(record, seat)) ++bolts[seat];
    }
  }
  return bolts;
}

std::vector<SeatStats> seatStats(std::span<const HandRecord> history, const GameRules& rules,
                                 std::span<const Points> scores) {
  const int seatCount = int(scores.size());
  const std::vector<int> bolts = boltsPerSeat(history, seatCount);
  std::vector<SeatStats> stats(seatCount);
  for (const HandRecord& record : history) {
    if (record.distributed && record.declarerSeat >= 0 && record.declarerSeat < seatCount)
      ++stats[record.declarerSeat].distributions;
  }
  const std::vector<int> toward = currentBoltsTowardPenalty(history, bolts, rules, seatCount);
  for (int seat = 0; seat < seatCount; ++seat) {
    SeatStats& seatStat = stats[seat];
    seatStat.score = scores[seat];
    seatStat.bolts = bolts[seat];
    seatStat.boltsTowardPenalty = toward[seat];
    seatStat.onBarrel = scores[seat] == rules.barrelThreshold;
    seatStat.barrelTries = history.empty() ? 0 : history.back().barrelTriesFor(seat);
  }
  return stats;
}

// The replay follows the engine's bolt counting with what a record keeps, which is less than the
// engine knew: a doubled hand is not told apart as golden or hidden (either doubling rule makes
// its bolt weigh 2), and a seat without a bolt breaks its run even where the engine left the run
// alone (a seat on the barrel, a declarer spared the bolt). A recorded penalty therefore also
// serves to resynchronise: it resets the counters whose rule fired, as the engine does, and both
// counters when the replay has drifted so far that neither reached the limit.
std::vector<int> currentBoltsTowardPenalty(std::span<const HandRecord> history,
                                           std::span<const int> bolts, const GameRules& rules,
                                           int seatCount) {
  const bool totalRule = rules.boltsTotalPenalty;
  const bool inARowRule = rules.boltsInARowPenalty;
  if (!totalRule && !inARowRule) return {bolts.begin(), bolts.end()};

  const bool heavyWhenDoubled = rules.doubleBoltsInGolden || rules.doubleBoltsInHiddenGame;
  const Points limit = rules.zeroWinsInARowLimit;
  std::vector<Points> total(seatCount, 0);
  std::vector<Points> inARow(seatCount, 0);
  for (const HandRecord& record : history) {
    for (int seat = 0; seat < seatCount; ++seat) {
      if (!tookBoltFor(record, seat)) {
        inARow[seat] = 0;
        continue;
      }
      const Points weight = record.goldenDouble && heavyWhenDoubled ? 2 : 1;
      total[seat] += weight;
      inARow[seat] += weight;
      const bool totalFired = totalRule && total[seat] >= limit;
      const bool inARowFired = inARowRule && inARow[seat] >= limit;
      const bool drifted =
          record.eventFor(seat) == ScoreEvent::boltPenalty && !totalFired && !inARowFired;
      if (totalFired || drifted) total[seat] = 0;
      if (inARowFired || drifted) inARow[seat] = 0;
    }
  }

  std::vector<int> toward(seatCount, 0);
  for (int seat = 0; seat < seatCount; ++seat) {
    if (totalRule && inARowRule)
      toward[seat] = int(std::max(total[seat], inARow[seat]));
    else
      toward[seat] = int(totalRule ? total[seat] : inARow[seat]);
  }
  return toward;
}

RecordOutcome recordOutcome(const HandRecord& record) {
  if (record.distributed) return RecordOutcome::gaveUp;
  return record.madeContract ? RecordOutcome::made : RecordOutcome::failed;
}

HandTag handTag(const HandRecord& record, int seat, const GameRules& rules) {
  const ScoreEvent event = record.eventFor(seat);
  const std::optional<Points> score = scoreAfterFor(record, seat);
  // The mounting hand keeps its event's plain tag; every later hand on the barrel counts tries.
  if (score == rules.barrelThreshold && event != ScoreEvent::mountedBarrel) {
    HandTag tag{.kind = HandTagKind::barrel};
    const Points tries = record.barrelTriesFor(seat);
    if (rules.barrelAttempts > 0 && tries > 0) {
      tag.tries = tries;
      tag.attempts = rules.barrelAttempts;
    }
    return tag;
  }
  return HandTag{.kind = tagKindOf(event)};
}

RoundSummary roundSummaryFor(const HandRecord& record, std::span<const Points> scoresAtDeal,
                             const std::optional<HandTally>& tally) {
  RoundSummary summary;
  summary.declarerSeat = record.declarerSeat;
  summary.contract = record.contract;
  summary.madeContract = record.madeContract;
  summary.distributed = record.distributed;
  summary.goldenDouble = record.goldenDouble;
  summary.totals = record.scoresAfter;
  summary.events = record.scoreEvents;
  summary.tookBolt = record.tookBolt;
  for (std::size_t seat = 0; seat < record.scoresAfter.size(); ++seat) {
    const Points before = seat < scoresAtDeal.size() ? scoresAtDeal[seat] : 0;
    summary.deltas.push_back(record.scoresAfter[seat] - before);
  }
  if (tally) {
    summary.trickPoints.assign(tally->trickPoints.begin(), tally->trickPoints.end());
    summary.marriagePoints.assign(tally->marriagePoints.begin(), tally->marriagePoints.end());
  }
  return summary;
}

MatchSummary MatchSummary::fromResult(const MatchResult& result) {
  return MatchSummary{.winner = result.winner,
                      .scores = {result.scores.begin(), result.scores.end()},
                      .history = result.history};
}

std::vector<int> MatchSummary::ranking() const {
  std::vector<int> seats(scores.size());
  std::iota(seats.begin(), seats.end(), 0);
  std::stable_sort(seats.begin(), seats.end(),
                   [this](int a, int b) { return scores[a] > scores[b]; });
  return seats;
}

}  // namespace ledrin::app
