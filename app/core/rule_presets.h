#pragma once

// The named rule sets of the house-rules page: which one the current rules are, and their texts.
// The sets themselves are the engine's `rulePresets()`, so the simulator, the trainer and the
// page offer the same four.

#include <QString>
#include <optional>
#include <string_view>

#include "rules.h"

namespace ledrin::app {

// The id of the first preset whose rules encode to the same JSON text as `rules`; none for a
// custom combination.
std::optional<std::string_view> presetIdFor(const GameRules& rules);
// The preset with this id, or none.
const RulePreset* presetById(std::string_view id);

// The preset's name and description in the current language; an unknown or absent id gives the
// "Custom" texts.
QString presetLabel(std::optional<std::string_view> id);
QString presetDescription(std::optional<std::string_view> id);

}  // namespace ledrin::app
