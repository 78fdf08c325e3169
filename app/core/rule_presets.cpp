#include "rule_presets.h"

#include <algorithm>
#include <string>

#include "app_strings.h"

namespace ledrin::app {

namespace {

struct PresetTexts {
  std::string_view id;
  QString (*label)();
  QString (*description)();
};

constexpr PresetTexts kTexts[] = {
    {"classic", &S::agreementsPresetClassic, &S::agreementsPresetClassicBody},
    {"strict", &S::agreementsPresetStrict, &S::agreementsPresetStrictBody},
    {"everything", &S::agreementsPresetEverything, &S::agreementsPresetEverythingBody},
    {"gentle", &S::agreementsPresetGentle, &S::agreementsPresetGentleBody},
};

const PresetTexts* textsFor(std::optional<std::string_view> id) {
  if (!id) return nullptr;
  const auto* found =
      std::ranges::find_if(kTexts, [&](const PresetTexts& texts) { return texts.id == *id; });
  return found == std::end(kTexts) ? nullptr : found;
}

}  // namespace

std::optional<std::string_view> presetIdFor(const GameRules& rules) {
  // The JSON text, not field equality: it is how the rules are stored, so a set that reads back
  // from the store is recognised exactly when it was saved as that preset.
  const std::string text = rules.toJson().dump();
  for (const RulePreset& preset : rulePresets())
    if (preset.rules.toJson().dump() == text) return preset.id;
  return std::nullopt;
}

const RulePreset* presetById(std::string_view id) {
  const auto& presets = rulePresets();
  const auto found =
      std::ranges::find_if(presets, [&](const RulePreset& preset) { return preset.id == id; });
  return found == presets.end() ? nullptr : &*found;
}

QString presetLabel(std::optional<std::string_view> id) {
  const PresetTexts* texts = textsFor(id);
  return texts ? texts->label() : S::agreementsPresetCustom();
}

QString presetDescription(std::optional<std::string_view> id) {
  const PresetTexts* texts = textsFor(id);
  return texts ? texts->description() : S::agreementsPresetCustomBody();
}

}  // namespace ledrin::app
