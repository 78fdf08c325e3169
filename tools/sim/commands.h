#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rules.h"

namespace ledrin::sim {

// Where a match's house rules come from.
struct RulesChoice {
  std::optional<GameRules> fixed;  // from --rules FILE, else the standard record
  bool random = false;             // --random-rules: drawn per match from its seed
};

GameRules rulesForMatch(const RulesChoice& choice, std::uint32_t matchSeed);
GameRules readRulesFile(const std::string& path);

int runPlay(std::uint32_t seed, const RulesChoice& rules);
int runCheck(int matches, std::uint32_t seed, const RulesChoice& rules);
int runBench();

}  // namespace ledrin::sim
