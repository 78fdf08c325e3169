#pragma once

// What the scoreboard, the round-over dialog, the score log and the final standings read from a
// match: per-seat statistics derived from the scored hands, and the values handed over after a
// hand and at the end of the match. Everything here is derived from the hand history, the scores
// and the match's rules; nothing is changed.

#include <optional>
#include <span>
#include <vector>

#include "card.h"
#include "outcome.h"
#include "rules.h"

namespace ledrin::app {

struct SeatStats {
  Points score = 0;
  int boltsTowardPenalty = 0;
  int bolts = 0;           // hands in which the seat took a bolt
  int distributions = 0;   // hands the seat gave up as declarer
  bool onBarrel = false;   // the score equals the barrel threshold
  Points barrelTries = 0;  // barrel attempts after the last hand

  friend bool operator==(const SeatStats&, const SeatStats&) = default;
};

// Per seat, the number of hands in which it took a bolt.
std::vector<int> boltsPerSeat(std::span<const HandRecord> history, int seatCount);

// One entry per entry of `scores`.
std::vector<SeatStats> seatStats(std::span<const HandRecord> history, const GameRules& rules,
                                 std::span<const Points> scores);

// Per seat, how far the seat is toward the bolt penalty, replayed from the history: with neither
// bolt rule on, the plain `bolts` counts. The history does not record the engine's counters, so
// this is a reconstruction for when no running engine can be asked; see the definition for where
// it may differ.
std::vector<int> currentBoltsTowardPenalty(std::span<const HandRecord> history,
                                           std::span<const int> bolts, const GameRules& rules,
                                           int seatCount);

// How a hand ended for its declarer.
enum class RecordOutcome { gaveUp, made, failed };
RecordOutcome recordOutcome(const HandRecord& record);

// The small tag under a seat's score in the hand history.
enum class HandTagKind { none, barrel, offBarrel, reset, penalty, trap };

struct HandTag {
  HandTagKind kind = HandTagKind::none;
  // For a seat standing on the barrel: its tries so far and the allowed attempts, both above 0
  // when the tag reads "barrel k/n", both 0 for a plain "barrel".
  Points tries = 0;
  Points attempts = 0;

  friend bool operator==(const HandTag&, const HandTag&) = default;
};

// A seat that stands on the barrel after the hand without having mounted in it gets the barrel
// tag with its tries; otherwise the tag of the seat's score event.
HandTag handTag(const HandRecord& record, int seat, const GameRules& rules);

// What the round-over dialog shows after a scored hand. The tally lists are empty when the hand
// had no tally (a distribution).
struct RoundSummary {
  int declarerSeat = 0;
  Points contract = 0;
  bool madeContract = false;
  bool distributed = false;
  bool goldenDouble = false;
  std::vector<Points> deltas;  // per seat: the score after the hand minus the score at the deal
  std::vector<Points> totals;  // per seat: the score after the hand
  std::vector<Points> trickPoints;
  std::vector<Points> marriagePoints;
  std::vector<ScoreEvent> events;
  std::vector<bool> tookBolt;  // per seat: the seat took no points, which some rules penalise

  friend bool operator==(const RoundSummary&, const RoundSummary&) = default;
};

RoundSummary roundSummaryFor(const HandRecord& record, std::span<const Points> scoresAtDeal,
                             const std::optional<HandTally>& tally);

// What the game-over overlay shows.
struct MatchSummary {
  std::optional<int> winner;
  std::vector<Points> scores;
  std::vector<HandRecord> history;

  static MatchSummary fromResult(const MatchResult& result);

  // Seats by score, highest first; equal scores keep seat order.
  std::vector<int> ranking() const;

  friend bool operator==(const MatchSummary&, const MatchSummary&) = default;
};

}  // namespace ledrin::app
