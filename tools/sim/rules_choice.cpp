/*
 * Settles the house rules of a match from a checked JSON file, a preset looked up by id, or a draw
 * that depends only on the match seed, with drawn rules taking precedence over fixed ones.
 */
#include <stdexcept>
#include <string>

#include "commands.h"
#include "errors.h"
#include "json_text.h"
#include "random_rules.h"

namespace ledrin::sim {

GameRules readRulesFile(const std::string& path) {
  Json json;
  try {
    json = parseJsonFile(path);
  } catch (const FormatException& error) {
    throw std::runtime_error(path + ": " + error.what());
  }
  if (!json.is_object()) throw std::runtime_error(path + " does not hold a JSON object");
  return GameRules::fromJson(json);
}

GameRules presetRules(std::string_view id) {
  std::string known;
  for (const RulePreset& preset : rulePresets()) {
    if (preset.id == id) return preset.rules;
    known += (known.empty() ? "" : ", ") + std::string(preset.id);
  }
  throw std::invalid_argument("unknown preset \"" + std::string(id) + "\" (" + known + ")");
}

GameRules rulesForMatch(const RulesChoice& choice, std::uint32_t matchSeed) {
  if (choice.random) {
    // The XOR gives the rules a seed other than the match's own, yet the same match seed still
    // draws the same rules.
    GameRandom random(matchSeed ^ 0x5bd1e995u);
    return randomRules(random);
  }
  return choice.fixed.value_or(GameRules{});
}

}  // namespace ledrin::sim
