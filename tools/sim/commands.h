#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules.h"
#include "seats.h"

namespace ledrin::sim {

// Where a match's house rules come from.
struct RulesChoice {
  std::optional<GameRules> fixed;  // from --rules FILE or --preset NAME, else the standard record
  bool random = false;             // --random-rules: drawn per match from its seed
};

GameRules rulesForMatch(const RulesChoice& choice, std::uint32_t matchSeed);
GameRules readRulesFile(const std::string& path);
// The rules of the preset with this id; throws std::invalid_argument naming the ids otherwise.
GameRules presetRules(std::string_view id);

struct TournamentOptions {
  PerSeat<SeatKind> kinds{};
  int deals = 100;  // deal sequences; each is one match, or three with `duplicate`
  std::uint32_t seed = 1;
  bool duplicate = false;
  RulesChoice rules;
  int jobs = 1;
  bool timeDecisions = false;  // time every decision and report percentiles per seat kind
  std::string csvPath = "tournament.csv";
};

int runPlay(std::uint32_t seed, const PerSeat<SeatKind>& kinds, const RulesChoice& rules);
int runCheck(int matches, std::uint32_t seed, const PerSeat<SeatKind>& kinds,
             const RulesChoice& rules, int jobs);
int runTournament(const TournamentOptions& options);
int runBench();

}  // namespace ledrin::sim
