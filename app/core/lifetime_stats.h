#pragma once

// The person's statistics over every archived match (seat 0 is the person): matches played and
// won per difficulty, contracts declared, made and given up, points per declared and per defended
// hand, bolts, barrel mounts and falls, golden deals, and the best and the worst match. Totals add
// up match by match and merge, so the archive's summary of dropped matches and the matches still
// archived give the same figures as all matches counted one by one.

#include <QString>
#include <array>
#include <optional>

#include "ai/ai_difficulty.h"
#include "outcome.h"
#include "rules.h"

namespace ledrin::app {

struct ArchivedMatch;

// The person's final score in one match, with the match it belongs to.
struct MatchMark {
  QString id;
  int score = 0;

  friend bool operator==(const MatchMark&, const MatchMark&) = default;
};

struct DifficultyTally {
  int played = 0;
  int won = 0;

  friend bool operator==(const DifficultyTally&, const DifficultyTally&) = default;
};

// The share of successes and its 95 % Wilson score interval.
struct WinRate {
  double rate = 0;
  double low = 0;
  double high = 0;
};
// None for no trials.
std::optional<WinRate> wilsonInterval(int successes, int trials);

struct LifetimeTotals {
  // Indexed by AiDifficulty. An abandoned match counts as played and not won.
  std::array<DifficultyTally, 4> byDifficulty{};
  int hands = 0;
  int declared = 0;   // hands the person declared (a distribution included)
  int made = 0;       // of those, contracts made
  int gaveUp = 0;     // of those, hands the person gave up (distributed)
  long long declaredPoints = 0;  // the person's score change over declared hands
  int defended = 0;              // scored hands somebody else declared
  long long defendedPoints = 0;
  int bolts = 0;
  int barrelMounts = 0;
  int barrelFalls = 0;
  int goldenDeals = 0;
  std::optional<MatchMark> best;
  std::optional<MatchMark> worst;
  // The summary only: the id of the newest match it holds.
  QString foldedThrough;

  int played() const;
  int won() const;
  // Average score change per declared and per defended hand; none without such hands.
  std::optional<double> pointsPerDeclared() const;
  std::optional<double> pointsPerDefended() const;

  void add(const ArchivedMatch& match);
  void merge(const LifetimeTotals& other);

  Json toJson() const;
  // Throws FormatException when a member is missing or of the wrong type.
  static LifetimeTotals fromJson(const Json& json);

  friend bool operator==(const LifetimeTotals&, const LifetimeTotals&) = default;

 private:
  // One scored hand; `before`: the person's score at its start.
  void _addHand(const HandRecord& record, Points before, bool golden);
};

}  // namespace ledrin::app
