#pragma once

// The results of a hand and of a match, as the engine reports and records them.

#include <optional>
#include <string_view>
#include <vector>

#include "card.h"

namespace ledrin {

// An ending imposed on a hand from outside (the test board); never set in ordinary play.
enum class ForcedHandEnding { distributed, madeContract, failedContract };

// Per seat: card points of the tricks won, and marriage points as scored (doubled in a golden
// deal when the rules say so) plus the four-aces bonus. Hand points are their sum.
struct HandTally {
  PerSeat<Points> trickPoints{};
  PerSeat<Points> marriagePoints{};

  Points handPoints(int seat) const { return trickPoints[seat] + marriagePoints[seat]; }
  friend bool operator==(const HandTally&, const HandTally&) = default;
};

struct HandPlayOutcome {
  bool redeal = false;  // thrown in after the widow; dealt again
  Points contract = 0;
  int declarerSeat = 0;
  bool distributed = false;
  bool hiddenGame = false;
  std::optional<HandTally> tally;  // none for a redeal or a distribution

  friend bool operator==(const HandPlayOutcome&, const HandPlayOutcome&) = default;
};

// A seat's notable scoring event of one hand; a later scoring step overwrites an earlier one.
enum class ScoreEvent { none, mountedBarrel, fellOffBarrel, barrelZeroed, boltPenalty, trap };

std::string_view scoreEventName(ScoreEvent event);
// The event of that name; none when the text names no event.
std::optional<ScoreEvent> scoreEventFromName(std::string_view name);

// One scored hand. Lists read from stored JSON may be shorter than the seat count (older saves),
// hence the two lookups that answer neutrally beyond a list's end.
struct HandRecord {
  int declarerSeat = 0;
  Points contract = 0;
  bool madeContract = false;
  bool distributed = false;
  bool goldenDouble = false;  // the hand's scores were doubled: golden deal or hidden game
  std::vector<Points> scoresAfter;
  std::vector<bool> tookBolt;
  std::vector<ScoreEvent> scoreEvents;
  std::vector<Points> barrelAttemptsAfter;

  ScoreEvent eventFor(int seat) const;
  Points barrelTriesFor(int seat) const;

  friend bool operator==(const HandRecord&, const HandRecord&) = default;
};

struct MatchResult {
  std::optional<int> winner;
  PerSeat<Points> scores{};
  std::vector<HandRecord> history;

  friend bool operator==(const MatchResult&, const MatchResult&) = default;
};

}  // namespace ledrin
